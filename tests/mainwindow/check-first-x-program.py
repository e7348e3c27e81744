#!/usr/bin/env python3
"""Glossamer as the first X program of a GNOME session at a monitor scale:
whole from its first frame and afterwards.

Runs on the GNOME desktop (scripts/virtual-display --wm gnome --scale SCALE):
    check-first-x-program.py PROGRAM SCALE [--keep DIR]

The program is started before any X client has connected, so its own
connection starts XWayland, and gsd-xsettings comes up beside it: it
publishes Xft.dpi 96 first and the session's (96 times the next whole scale
up, as mutter scales XWayland) a moment later, while the window is being
made. From the moment the window is first viewable, and over the seconds
after, every look must find it whole: the definition, the last text down,
drawn in full inside the window's own pixels (its red clear of the right and
bottom edges, starting where its label starts at that scale). Once the
settings have settled, the client area must be the design's 5,820 x 3,300
twips at the session's scale, below the menu bar; and after Options > Full
size, typed on the compositor's keyboard, the outer size the design's 5,880
x 3,930 twips, grown only where the manager's frame and the menu bar need
room, with the definition still whole. --keep DIR writes screenshots of the
screen, as gnome-shell draws it, at the first look, once settled and after
Full size (first.png, settled.png, full-size.png), and the window's own
pixels then (window.png).
"""

import importlib.util
import math
import os
import re
import subprocess
import sys
import time

contrast = importlib.util.spec_from_file_location(
    "check_contrast", os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-contrast.py"))
check_contrast = importlib.util.module_from_spec(contrast)
contrast.loader.exec_module(check_contrast)
Shot, BLUE, RED = check_contrast.Shot, check_contrast.BLUE, check_contrast.RED

# How long the window is watched after it is first viewable, in seconds:
# gsd-xsettings' second value comes a tenth of a second after its first.
WATCH = 3.0
# The design, in logical pixels (twips / 15): the client area the window
# starts with, the outer size a display command sets, and the client area's
# controls (the word frame's right edge, the time frame's foot).
CLIENT = (388, 220)
OUTER = (392, 262)
CONTROLS_END = (377, 209)
# A menu bar in the desktop's font, in logical pixels.
MENU_BAR = (18, 28)


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, timeout=30).stdout


def xwayland_running():
    """Whether this desktop's XWayland runs, read from /proc: asking the X
    server would start it. Its processes carry the desktop's home."""
    home = f"HOME={os.environ['HOME']}".encode()
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/comm") as comm, open(f"/proc/{entry}/environ", "rb") as environ:
                if comm.read().strip() == "Xwayland" and home in environ.read().split(b"\0"):
                    return True
        except OSError:
            pass
    return False


def xft_dpi():
    found = re.search(r"^Xft\.dpi:\s*(\d+)", run("xrdb", "-query"), re.MULTILINE)
    return int(found.group(1)) if found else None


def main_window(pid):
    for window in run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).split():
        if run("xdotool", "getwindowname", window).strip() == "Glossamer":
            return window
    return None


def client_size(window):
    info = run("xwininfo", "-id", window)
    return tuple(int(re.search(rf"{key}: *(\d+)", info).group(1)) for key in ("Width", "Height"))


def frame_extents(window):
    """left, right, top, bottom of the manager's frame, as it publishes them."""
    found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", run("xprop", "-id", window, "_NET_FRAME_EXTENTS"))
    return tuple(map(int, found.groups())) if found else (0, 0, 0, 0)


def keys(*chords):
    subprocess.run([os.environ["GLOSSAMER_VIRTUAL_DISPLAY"], "--key", *chords], check=True, timeout=30)


def screenshot(keep, name):
    if keep:
        os.makedirs(keep, exist_ok=True)
        subprocess.run([os.environ["GLOSSAMER_VIRTUAL_DISPLAY"], "--screenshot", os.path.join(keep, name)],
                       check=True, timeout=30)


def drawn_whole(window, factor):
    """What is wrong with the definition as the window's pixels show it, or None."""
    try:
        shot = Shot(window)
    except subprocess.CalledProcessError:
        # Not shown at that moment: mutter, coming up after the window was
        # first mapped, takes it down to frame it.
        if "IsUnMapped" in run("xwininfo", "-id", window):
            return None
        return f"its pixels cannot be read: {' '.join(run('xwininfo', '-id', window).split()[:60])}"
    box = shot.box_of(RED)
    if not box:
        # Mapped anew (framed by mutter, or at the new scale), drawn a moment later.
        if not shot.box_of(BLUE):
            return None
        return f"the word drawn without its definition in {shot.width}x{shot.height}"
    left, top, right, bottom = box
    margin = 4 * factor
    if right >= shot.width - margin or bottom >= shot.height - margin:
        return f"the definition, {left},{top} to {right},{bottom}, reaches the edge of {shot.width}x{shot.height}"
    # Its label's left edge, with the frame's border and the label's indent.
    if not 12 * factor <= left <= 24 * factor:
        return f"the definition starts at x {left}, not where its label is at a scale of {factor}"
    return None


def expected_outer(factor, frame):
    """The outer sizes the window may have at this factor: the design, or
    where the frame and a menu bar leave too little room, just enough more."""
    left, right, top, bottom = frame
    width = max(OUTER[0] * factor, left + right + CONTROLS_END[0] * factor)
    heights = [max(OUTER[1] * factor, top + bottom + (bar + CONTROLS_END[1]) * factor) for bar in MENU_BAR]
    return width, heights


def main():
    if len(sys.argv) not in (3, 5) or (len(sys.argv) == 5 and sys.argv[3] != "--keep"):
        sys.exit("usage: check-first-x-program.py PROGRAM SCALE [--keep DIR]")
    program, scale = sys.argv[1], float(sys.argv[2])
    keep = sys.argv[4] if len(sys.argv) == 5 else None
    # Mutter scales XWayland by the next whole scale up, and gsd-xsettings
    # tells X programs so.
    factor = math.ceil(scale)
    if xwayland_running():
        sys.exit("FAIL: XWayland runs already: the program would not be the session's first X program")

    started = time.monotonic()
    glossamer = subprocess.Popen([program])
    failures = []
    try:
        deadline = started + 30
        while not xwayland_running() and time.monotonic() < deadline:
            time.sleep(0.01)
        window = None
        while not window and time.monotonic() < deadline and glossamer.poll() is None:
            window = main_window(glossamer.pid)
        if not window:
            sys.exit("FAIL: Glossamer's window did not come up")
        seen = time.monotonic()
        print(f"window viewable {seen - started:.2f} s after the start, Xft.dpi {xft_dpi()}")
        screenshot(keep, "first.png")
        looks = 0
        while time.monotonic() < seen + WATCH:
            looks += 1
            wrong = drawn_whole(window, factor)
            if wrong:
                failures.append(f"{time.monotonic() - seen:.2f} s after it was viewable (Xft.dpi {xft_dpi()}): {wrong}")
                break
        dpi = xft_dpi()
        if dpi != 96 * factor:
            failures.append(f"the session publishes Xft.dpi {dpi}, not {96 * factor}")
        tolerance = 2 * factor
        client = client_size(window)
        heights = [(CLIENT[1] + bar) * factor for bar in MENU_BAR]
        print(f"after {looks} looks: client {client[0]}x{client[1]} X pixels; expected "
              f"{CLIENT[0] * factor}x{heights[0]} to {heights[1]}, within {tolerance}")
        if abs(client[0] - CLIENT[0] * factor) > tolerance or not heights[0] - tolerance <= client[1] <= heights[1] + tolerance:
            failures.append(f"client {client[0]}x{client[1]} X pixels, not {CLIENT[0] * factor}x{heights[0]} to {heights[1]}")
        screenshot(keep, "settled.png")

        # The keyboard's focus, as a user's click gives it: a window mapped
        # before mutter managed X windows is framed later, and not focused.
        subprocess.run(["xdotool", "windowactivate", "--sync", window], timeout=30)
        # The item's key once the menu shows: before, it would go to the window.
        windows = len(run("xdotool", "search", "--onlyvisible", "--pid", str(glossamer.pid)).split())
        keys("alt+o")
        deadline = time.monotonic() + 5
        while len(run("xdotool", "search", "--onlyvisible", "--pid", str(glossamer.pid)).split()) <= windows:
            if time.monotonic() > deadline:
                failures.append("the Options menu did not open on Alt+O")
                return finish(failures, scale)
            time.sleep(0.05)
        keys("f")
        frame = frame_extents(window)
        width, heights = expected_outer(factor, frame)
        outer = None
        deadline = time.monotonic() + 5
        while outer is None or (outer[0] != width and time.monotonic() < deadline):
            time.sleep(0.05)
            client = client_size(window)
            outer = (client[0] + frame[0] + frame[1], client[1] + frame[2] + frame[3])
        print(f"after Full size: outer {outer[0]}x{outer[1]} X pixels (frame {frame}); expected "
              f"{width}x{heights[0]} to {heights[1]}, within {tolerance}")
        if abs(outer[0] - width) > tolerance or not heights[0] - tolerance <= outer[1] <= heights[1] + tolerance:
            failures.append(f"after Full size: outer {outer[0]}x{outer[1]} X pixels, not {width}x{heights[0]} to {heights[1]}")
        wrong = drawn_whole(window, factor)
        if wrong:
            failures.append(f"after Full size: {wrong}")
        screenshot(keep, "full-size.png")
        if keep:
            with open(os.path.join(keep, "window.png"), "wb") as image:
                image.write(Shot(window).png)
    finally:
        glossamer.terminate()
        glossamer.wait(10)
    finish(failures, scale)


def finish(failures, scale):
    for failure in failures:
        print(f"FAIL: scale {scale:g}: {failure}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
