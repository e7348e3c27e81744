#!/usr/bin/env python3
"""Measures on the screen how the word and the definition read under a
desktop's palette, in both layouts, and fails where one reads under 3:1.

Runs on a test desktop (scripts/virtual-display):
    check-contrast.py PROGRAM PALETTE [--keep DIR]
PALETTE is one of
    light             Qt's own palette, the one the colours were drawn on
    gtk-adwaita-dark  Qt's GTK theme with GTK's Adwaita in its dark variant
    qt6ct-NAME        qt6ct with its colour scheme NAME (/usr/share/qt6ct/colors)
--keep DIR writes the two screenshots there, as PALETTE-full.png and
PALETTE-reduced.png.

The text is found by its colour: pixels of exactly the designed blue or red,
which only the fully covered middle of a glyph has. The ground is the most
common colour in the box around them. Under the light palette the ground
must also be the window's own colour: nothing of the design changes there.
"""

import collections
import os
import subprocess
import sys
import time

BLUE = (0, 0, 255)
RED = (255, 0, 0)
FLOOR = 3.0


def luminance(colour):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class Shot:
    """A screenshot of a window's client area, as rows of RGB pixels."""

    def __init__(self, window):
        ppm = subprocess.run(["import", "-silent", "-window", window, "-depth", "8", "ppm:-"],
                             check=True, capture_output=True).stdout
        fields, offset = [], 0
        while len(fields) < 4:  # P6, width, height, maximum, then one byte of space
            while ppm[offset:offset + 1].isspace():
                offset += 1
            end = offset
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[offset:end])
            offset = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[offset + 1:]
        self.png = subprocess.run(["convert", "ppm:-", "png:-"], input=ppm,
                                  check=True, capture_output=True).stdout

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def box_of(self, colour):
        """The smallest box around every pixel of the colour, or None."""
        xs, ys = [], []
        for y in range(self.height):
            row = self.data[3 * y * self.width:3 * (y + 1) * self.width]
            start = 0
            while (i := row.find(bytes(colour), start)) >= 0:
                if i % 3 == 0:
                    xs.append(i // 3)
                    ys.append(y)
                start = i + 1
        if not xs:
            return None
        return min(xs), min(ys), max(xs), max(ys)

    def ground(self, box):
        left, top, right, bottom = box
        counts = collections.Counter(self.pixel(x, y) for y in range(top, bottom + 1)
                                     for x in range(left, right + 1))
        return counts.most_common(1)[0][0]

    def window_colour(self):
        # The bottom left corner is bare window in both layouts.
        return self.pixel(3, self.height - 4)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True,
                          text=True, timeout=30).stdout.strip()


def await_shot(window, ready, what):
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        shot = Shot(window)
        if ready(shot):
            return shot
        time.sleep(0.1)
    sys.exit(f"FAIL: timed out waiting for {what}")


def set_palette(palette, env):
    """Sets the desktop's palette up in its own home, where the program finds it."""
    if palette == "light":
        env.pop("QT_QPA_PLATFORMTHEME", None)
    elif palette == "gtk-adwaita-dark":
        env["QT_QPA_PLATFORMTHEME"] = "gtk3"
        env["GTK_THEME"] = "Adwaita:dark"
    elif palette.startswith("qt6ct-"):
        scheme = f"/usr/share/qt6ct/colors/{palette[len('qt6ct-'):]}.conf"
        if not os.path.exists(scheme):
            sys.exit(f"FAIL: no colour scheme {scheme}")
        folder = os.path.join(env["XDG_CONFIG_HOME"], "qt6ct")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "qt6ct.conf"), "w") as conf:
            conf.write(f"[Appearance]\nstyle=Fusion\ncustom_palette=true\n"
                       f"color_scheme_path={scheme}\n")
        env["QT_QPA_PLATFORMTHEME"] = "qt6ct"
    else:
        sys.exit(f"FAIL: unknown palette {palette}")


def main():
    if len(sys.argv) not in (3, 5) or (len(sys.argv) == 5 and sys.argv[3] != "--keep"):
        sys.exit("usage: check-contrast.py PROGRAM PALETTE [--keep DIR]")
    program, palette = sys.argv[1], sys.argv[2]
    keep = sys.argv[4] if len(sys.argv) == 5 else None
    env = dict(os.environ)
    set_palette(palette, env)

    glossamer = subprocess.Popen([program], env=env)
    failures = []
    try:
        window = xdotool("search", "--sync", "--onlyvisible", "--name", "^Glossamer$")
        window = window.splitlines()[0]
        full = await_shot(window, lambda s: s.box_of(BLUE) and s.box_of(RED),
                          "the word and its definition")
        xdotool("windowactivate", "--sync", window)
        xdotool("key", "--delay", "150", "alt+o", "r")
        reduced = await_shot(window, lambda s: s.height < full.height / 2
                             and s.box_of(BLUE) and not s.box_of(RED), "the reduced strip")

        for name, shot, colour in (("word", full, BLUE), ("definition", full, RED),
                                   ("strip's word", reduced, BLUE)):
            box = shot.box_of(colour)
            ground, window_colour = shot.ground(box), shot.window_colour()
            ratio = contrast(colour, ground)
            print(f"{palette}: {name} {colour} on {ground} reads {ratio:.2f}:1; "
                  f"window {window_colour} would give {contrast(colour, window_colour):.2f}:1")
            if ratio < FLOOR:
                failures.append(f"{name} reads {ratio:.2f}:1, under {FLOOR}:1")
            if palette == "light" and ground != window_colour:
                failures.append(f"{name} is on {ground}, not on the window's {window_colour}")
        if keep:
            os.makedirs(keep, exist_ok=True)
            for layout, shot in (("full", full), ("reduced", reduced)):
                with open(os.path.join(keep, f"{palette}-{layout}.png"), "wb") as image:
                    image.write(shot.png)
    finally:
        glossamer.terminate()
        glossamer.wait(10)
    for failure in failures:
        print(f"FAIL: {palette}: {failure}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
