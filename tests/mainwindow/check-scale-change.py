#!/usr/bin/python3
"""The real program's About box after the desktop's scale changed, on the screen.

Runs on a desktop started with --xsettings-dpi 96 (scripts/virtual-display):

    check-scale-change.py GLOSSAMER

Opens the About box by keyboard, has the desktop's settings daemon change
Xft/DPI to 192 (twice the scale), and compares what the screen shows of the box
with the box of a second Glossamer started at that scale: the same size, and
the same picture. The box's texts and pictures are fixed, so the two must
match: a box left at its old size, or drawing its old picture in a corner of
the larger window, or with controls left undrawn, does not.
"""
import os
import subprocess
import sys
import time

ABOUT_TITLE = "Glossamer Version 1.0 for 95/NT"
DEADLINE = 20


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


class Picture:
    """A window's pixels as the X server has them (ImageMagick's import)."""

    def __init__(self, window):
        ppm = subprocess.run(["import", "-silent", "-window", window, "-depth", "8", "ppm:-"],
                             check=True, capture_output=True).stdout
        # P6, width, height, maximum, then the pixels.
        fields = ppm.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def differing(self, other):
        """The share of pixels that differ over the part both cover."""
        width, height = min(self.width, other.width), min(self.height, other.height)
        count = 0
        for y in range(height):
            mine = self.pixels[3 * y * self.width:3 * (y * self.width + width)]
            theirs = other.pixels[3 * y * other.width:3 * (y * other.width + width)]
            if mine != theirs:
                count += sum(mine[i:i + 3] != theirs[i:i + 3] for i in range(0, 3 * width, 3))
        return count / (width * height)


def until(what, check):
    deadline = time.monotonic() + DEADLINE
    while time.monotonic() < deadline:
        result = check()
        if result:
            return result
        time.sleep(0.05)
    sys.exit(f"FAIL: {what} within {DEADLINE} s")


def visible_window(pid, title):
    """The program's shown top-level window of that title: xdotool's search
    also finds the program's other windows, its menus and its helpers."""
    try:
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(pid), ".*").split()
    except subprocess.CalledProcessError:
        return None
    for window in found:
        name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                              text=True).stdout.strip()
        if name == title and size_of(window)[0] > 10:
            return window
    return None


def size_of(window):
    info = run("xwininfo", "-id", window)
    values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
    return int(values["Width"]), int(values["Height"])


def steady_picture(window):
    """The window's picture once two looks in a row see the same."""
    last = [None]

    def same_twice():
        now = Picture(window)
        steady = last[0] is not None and last[0].pixels == now.pixels
        last[0] = now
        return now if steady else None

    return until("a steady picture of the About box", same_twice)


def open_about(glossamer):
    program = subprocess.Popen([glossamer], stderr=subprocess.DEVNULL)
    main = until("the main window", lambda: visible_window(program.pid, "Glossamer"))
    run("xdotool", "windowactivate", "--sync", main)
    # Help > About, as a keyboard user opens it.
    run("xdotool", "key", "--clearmodifiers", "alt+h")
    run("xdotool", "key", "a")
    about = until("the About box", lambda: visible_window(program.pid, ABOUT_TITLE))
    return program, about


def main():
    glossamer = sys.argv[1]
    first, about = open_about(glossamer)
    before = size_of(about)
    steady_picture(about)
    run(os.environ["GLOSSAMER_VIRTUAL_DISPLAY"], "--set-dpi", "192")
    until("the box twice as large", lambda: size_of(about)[0] >= 2 * before[0] - 2)
    changed = steady_picture(about)

    second, fresh = open_about(glossamer)
    opened = steady_picture(fresh)
    for program in (first, second):
        program.kill()
        program.wait()

    print(f"About box: {before[0]}x{before[1]} at 96 dpi; after the change to 192 dpi "
          f"{changed.width}x{changed.height}, opened at 192 dpi {opened.width}x{opened.height}")
    if abs(changed.width - opened.width) > 2 or abs(changed.height - opened.height) > 2:
        sys.exit("FAIL: the box is not the size of a box opened at the new scale")
    share = changed.differing(opened)
    print(f"pixels differing from the box opened at the new scale: {share:.2%}")
    if share > 0.02:
        sys.exit("FAIL: the box shows another picture than a box opened at the new scale")
    print("PASS")


if __name__ == "__main__":
    main()
