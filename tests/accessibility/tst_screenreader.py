#!/usr/bin/python3
"""Glossamer heard through Orca, and its accessible tree as a screen reader sees it.

Runs on the screen-reader desktop (scripts/screen-reader-display), which gives
Orca's launcher in GLOSSAMER_ORCA and its debug log in GLOSSAMER_ORCA_LOG:

    tst_screenreader.py GLOSSAMER WORDS [unittest names...]

Each test starts Glossamer (and Orca when it listens), drives it with real key
presses (xdotool; on GNOME's own session, the compositor's keyboard) and asserts on what Orca spoke: the "SPEECH OUTPUT" lines of
its log; or on what it showed on the desktop's braille display, in the
"BRAILLE LINE" lines of GLOSSAMER_BRAILLE_LOG. Where neither is the right
witness (roles, states) the test reads the tree over AT-SPI the way Orca does.
"""
import importlib.util
import os
import re
import subprocess
import sys
import time
import unittest

import pyatspi
from gi.repository import Atspi, GLib

GLOSSAMER = ""
WORDS = []  # (word, definition), from the list the program was built from
# The folder the build installs its data in, which the help notes name.
DATADIR = os.environ.get("GLOSSAMER_DATADIR", "/usr/share")

MAIN_TITLE = "Glossamer"
ABOUT_TITLE = "Glossamer Version 1.0 for 95/NT"
ABOUT_TEXTS = ("Inkmoth Software", "Written by the Inkmoth Software team",
               "Copyright \u00a9 2026 Inkmoth Software")
# What Orca calls a push button: at-spi's name for the role ("push button" in
# at-spi 2.46, "button" in 2.56), which Orca 43 speaks through ATK's and
# Orca 48 and after ask at-spi for, in the desktop's C locale.
PUSH_BUTTON = Atspi.role_get_name(Atspi.Role.PUSH_BUTTON)
TIME = re.compile(r"\b\d{1,2}:\d{2}:\d{2}\b")
# The locale's short date: all figures ("14/12/2026"), or with the month's
# name as the C locale the test desktop runs in writes it ("14 Dec 2026").
DATE = re.compile(r"\b\d{1,4}[/.-]\d{1,2}[/.-]\d{1,4}\b|\b\d{1,2} [A-Z][a-z]{2,8}\.? \d{4}\b")

# Generous bounds: Orca on a loaded machine can take seconds to answer a key.
ORCA_START = 60
SPEECH = 20
# Under the sanitizers the program takes longer to end, leak check included.
EXIT = 60
# The voice follows the text: a dict, or a list of them for flat review's
# lines. Orca 51 writes a long one over several lines, the first ending after
# a comma; the lines that go on with it are indented.
LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*(?:voice=\S+\s*)?"
                  r"(?:\[?\{.*\}\]?|\[?\{.*,)?$")
# The line Orca writes as it goes into its event loop, from when on it hears
# the bus and the keys: each release words it its own way (43: "Starting
# registry" as it starts pyatspi's; 48 and after: its own loop on Atspi).
LISTENING_LINES = ("ORCA: Starting registry", "ORCA: Starting Atspi main event loop")
# A line the braille display showed (scripts/braille-display).
BRAILLE_LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - BRAILLE LINE: '(.*)'$")


def squeeze(text):
    return " ".join(text.split())


def read_word_table(path):
    """The entries of a word list (TEMPLATE.TXT's form), as the build reads them."""
    pairs = []
    with open(path, encoding="utf-8-sig") as source:
        for line in source.read().splitlines():
            if line.strip(" ") and not line.startswith("#"):
                word, definition = line.split("|", 1)
                pairs.append((word.strip(" "), definition.strip(" ")))
    assert len(pairs) == 30, f"expected the 30 words of {path}, found {len(pairs)}"
    return pairs


class Speech:
    """What Orca spoke, as its debug log has it; or, read with BRAILLE_LINE,
    what the braille display showed."""

    def __init__(self, path, line=LINE, verb="said"):
        self.path = path
        self.line = line
        self.verb = verb

    def utterances(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                lines = log.read().splitlines()
        except FileNotFoundError:
            return []
        spoken = []
        for line in lines:
            found = self.line.match(line)
            if found:
                hours, minutes, seconds, text = found.groups()
                spoken.append((int(hours) * 3600 + int(minutes) * 60 + float(seconds), squeeze(text)))
        return spoken

    def mark(self):
        return len(self.utterances())

    def since(self, mark):
        return [text for _, text in self.utterances()[mark:]]

    def wait(self, mark, found, what, timeout=SPEECH):
        """Polls until found(texts spoken since mark) holds; returns those texts."""
        deadline = time.monotonic() + timeout
        while True:
            texts = self.since(mark)
            if found(texts):
                print(f"  Orca {self.verb} {what}: {texts!r}", file=sys.stderr)
                return texts
            if time.monotonic() > deadline:
                raise AssertionError(f"not {what} within {timeout} s; Orca {self.verb} {texts!r}")
            time.sleep(0.1)

    def wait_quiet(self, quiet=1.5, timeout=SPEECH):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        count, since = self.mark(), time.monotonic()
        while time.monotonic() - since < quiet:
            if time.monotonic() > deadline:
                raise AssertionError(f"Orca never fell quiet: {self.since(0)[-10:]!r}")
            time.sleep(0.1)
            if self.mark() != count:
                count, since = self.mark(), time.monotonic()


def in_order(texts, *parts):
    """True if each part is in the joined texts, after the one before it."""
    joined = " | ".join(texts)
    at = 0
    for part in parts:
        at = joined.find(part, at)
        if at < 0:
            return False
        at += len(part)
    return True


def spoken_word(texts):
    """The table's entry whose definition, and word before it, were spoken; or None."""
    joined = " | ".join(texts)
    for word, definition in WORDS:
        at = joined.find(squeeze(definition))
        if at >= 0 and re.search(r"\b" + re.escape(word) + r"\b", joined[:at]):
            return word, definition
    return None


MENUS = "File Options Help"
# What Orca 48 and later say as their own key goes down, which is no line.
ORCA_KEY = "insert"


def leftover(line, shown):
    """What a line holds besides the texts (strings or patterns) that the window shows."""
    for text in shown:
        line = text.sub(" ", line) if isinstance(text, re.Pattern) else line.replace(text, " ")
    return squeeze(line)


def table_word(texts):
    """A word of the table spoken on its own (the strip has no definition); or None."""
    for text in texts:
        for word, _ in WORDS:
            if re.search(r"\b" + re.escape(word) + r"\b", text):
                return word
    return None


# Orca's closing line for a key it has handled: it answers the toolkit right
# after. Orca 51 writes no blank after the colon.
KEY_SEEN = re.compile(r"\^\^\^\^\^ PROCESS ATSPI_KEY_(PRESSED|RELEASED)_EVENT: ?'([^']*)'")


def keys_seen(log):
    """The key presses and releases Orca has handled, from its log."""
    try:
        with open(log, encoding="utf-8", errors="replace") as text:
            return KEY_SEEN.findall(text.read())
    except FileNotFoundError:
        return []


KEYSYMS = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L", "super": "Super_L"}
PLAIN_KEYS = {}


def plain(chord):
    """A chord for xdotool with each key named by the key code that gives it
    with no modifier held, as the X server's keymap has it. Given a name,
    xdotool holds with the key the modifiers of the first entry of its key
    type that maps to the key's first level; xkeyboard-config 2.48 (unlike
    2.42) lists Alt and Control there for the function keys, and xdotool's
    F10 is Alt+F10. By its code, a key goes alone, as a user presses it."""
    if not PLAIN_KEYS:
        keymap = subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True, check=True).stdout
        for code, name in re.findall(r"^keycode\s+(\d+) = (\S+)", keymap, re.MULTILINE):
            # xdotool reads a number as a key code only where it names no
            # key: "9" (Escape's code) is the digit.
            if len(code) > 1:
                PLAIN_KEYS.setdefault(name, code)  # the first key that gives it, as xdotool takes
    return "+".join(PLAIN_KEYS.get(name, name) for name in chord.split("+"))


# On GNOME's own session (scripts/virtual-display --wm gnome) keys go through
# the compositor's keyboard, which Orca 51 listens to on Wayland; XTEST keys
# reach XWayland alone. Elsewhere xdotool types them, through XTEST.
COMPOSITOR_KEYS = os.environ.get("GLOSSAMER_WM") == "gnome"


def send(action, name):
    """A key going down, up, or both ("press"), named as key() names it."""
    if COMPOSITOR_KEYS:
        verb = {"down": "--key-down", "up": "--key-up", "press": "--key"}[action]
        subprocess.run([os.environ["GLOSSAMER_VIRTUAL_DISPLAY"], verb, KEYSYMS.get(name, name)], check=True)
    else:
        subprocess.run(["xdotool", {"down": "keydown", "up": "keyup", "press": "key"}[action], plain(name)],
                       check=True)


# Orca 51's line once it has run the command a key press asked for. It runs
# it a moment after the press, and a release come before that counts as new
# input, on which its flat review starts again at the focus: a review key is
# held until then, as a hand holds it.
KEY_HANDLED = re.compile(r"\^\^\^\^\^ HANDLE ATSPI_KEY_PRESSED_EVENT: ?'([^']*)'")


def commands_run(log):
    try:
        return KEY_HANDLED.findall(read_text(log))
    except FileNotFoundError:
        return []


def key(*keys, held=False):
    """Presses keys as a user does: a chord's modifier goes down, and the next
    key follows, only once Orca has handled the one before. Qt holds each key
    until Orca answers whether it wants it, but lets a menu's shortcut through
    at once: an Alt+O sent in one go reaches the menu before its Alt, whose
    late press then closes the menu it opened. A key held (Orca's command)
    goes up once Orca has run its command, where this Orca says so."""
    log = os.environ["GLOSSAMER_ORCA_LOG"]
    for chord in keys:
        *modifiers, last = chord.split("+")
        for modifier in modifiers:
            seen = len(keys_seen(log))
            send("down", modifier)
            wait_for_key(log, seen, ("PRESSED", KEYSYMS.get(modifier, modifier)))
            # Orca's answer still has to reach Qt; a hand holding a modifier
            # takes longer than this before the next key.
            time.sleep(0.2)
        seen = len(keys_seen(log))
        if held:
            run = len(commands_run(log))
            send("down", last)
            wait_for_key(log, seen, ("PRESSED", KEYSYMS.get(last, last)))
            if orca_says_commands_run():
                poll(lambda: len(commands_run(log)) > run, f"Orca's command on {last}")
            send("up", last)
        else:
            send("press", last)
        wait_for_key(log, seen, ("RELEASED", KEYSYMS.get(last, last)))
        for modifier in reversed(modifiers):
            seen = len(keys_seen(log))
            send("up", modifier)
            wait_for_key(log, seen, ("RELEASED", KEYSYMS.get(modifier, modifier)))


def wait_for_key(log, seen, event, timeout=5):
    """Waits, within a bound, for Orca to handle a key event. Keys Qt keeps
    from Orca never come, so the bound is no failure: what Orca says is."""
    deadline = time.monotonic() + timeout
    while event not in keys_seen(log)[seen:] and time.monotonic() < deadline:
        time.sleep(0.05)


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        return text.read()


def orca_listening_line():
    """The one of LISTENING_LINES that the installed Orca writes, read from its own source."""
    code = read_text(importlib.util.find_spec("orca.orca").origin)
    written = [line for line in LISTENING_LINES if re.search(f"[\"']{re.escape(line)}[\"']", code)]
    assert len(written) == 1, f"the installed Orca writes one of {LISTENING_LINES!r}: {written!r}"
    return written[0]


def orca_says_commands_run():
    """Whether the installed Orca writes KEY_HANDLED's line, read from its own source."""
    return "^^^^^ HANDLE" in read_text(importlib.util.find_spec("orca.input_event").origin)


def poll(condition, what, timeout=SPEECH):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {timeout} s")
        time.sleep(0.1)


def frames_client_frame(title):
    """Whether gnome-shell's frames client, which draws X windows' title bars
    on GNOME 50, shows a frame of that title on the accessibility bus."""
    try:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "mutter-x11-frames":
                return any(frame is not None and frame.name == title for frame in app)
    except GLib.GError:
        pass  # a frame announced before it answers on the bus
    return False


def window_height(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
                           capture_output=True, text=True).stdout.split()
    if not found:
        return None
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]],
                              capture_output=True, text=True).stdout
    return int(re.search(r"HEIGHT=(\d+)", geometry).group(1))


class Desktop(unittest.TestCase):
    """Starts and ends Glossamer and Orca for one test."""

    def setUp(self):
        self.speech = Speech(os.environ["GLOSSAMER_ORCA_LOG"])
        self.processes = []

    def tearDown(self):
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def start_orca(self):
        mark = self.speech.mark()
        self.processes.append(subprocess.Popen([os.environ["GLOSSAMER_ORCA"], os.environ["GLOSSAMER_ORCA_LOG"]],
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.speech.wait(mark, lambda texts: "Screen reader on." in texts, "that it is on", ORCA_START)
        # Orca says it is on before it listens to the bus.
        log, listening = os.environ["GLOSSAMER_ORCA_LOG"], orca_listening_line()
        poll(lambda: listening in read_text(log), f"Orca listening ({listening!r})", ORCA_START)

    def start_glossamer(self):
        self.processes.append(subprocess.Popen([GLOSSAMER]))
        poll(lambda: window_height(MAIN_TITLE) is not None, "Glossamer's window viewable")

    def start_heard(self):
        """Orca, then Glossamer, once Orca has read its window and fallen quiet."""
        self.start_orca()
        mark = self.speech.mark()
        self.start_glossamer()
        # Whether the window's arrival is read in full is test_window_appears_with_orca_running's
        # to say; the other paths need only Orca in the window.
        self.speech.wait(mark, lambda t: in_order(t, MAIN_TITLE) or spoken_word(t), "the window or its word")
        self.speech.wait_quiet()

    def application(self):
        """Glossamer's application on the accessibility bus, once it shows its windows there."""
        pid = self.processes[-1].pid
        found = []

        def look():
            found[:] = [app for app in pyatspi.Registry.getDesktop(0)
                        if app is not None and app.get_process_id() == pid]
            return bool(found) and found[0].childCount > 0
        poll(look, "Glossamer on the accessibility bus")
        return found[0]

    def open_menu(self, keys):
        """Opens a menu and waits for its window, whatever Orca makes of it
        (what it says of the Options menu is a test of its own)."""
        def windows():
            return len(subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.processes[-1].pid)],
                                      capture_output=True, text=True).stdout.split())
        before = windows()
        key(keys)
        poll(lambda: windows() > before, f"a menu open on {keys}")

    def say(self, keys, found, what):
        """Presses keys and waits until Orca has said what found() looks for."""
        mark = self.speech.mark()
        key(*keys)
        return self.speech.wait(mark, found, what)


class Speaks(Desktop):
    """Every step a user takes, with what Orca says."""

    def test_window_appears_with_orca_running(self):
        self.start_orca()
        mark = self.speech.mark()
        self.start_glossamer()
        texts = self.speech.wait(mark, lambda t: spoken_word(t) is not None, "the word and its definition")
        word, definition = spoken_word(texts)
        self.assertTrue(in_order(texts, MAIN_TITLE, word, squeeze(definition)),
                        f"the window's title comes before the word: {texts!r}")

    def test_orca_started_after_glossamer(self):
        self.start_glossamer()
        time.sleep(5)  # the scenario: a screen reader turned on a while after the program started
        started = len(self.speech.utterances())
        self.start_orca()
        on = next(at for at, text in self.speech.utterances()[started:] if text == "Screen reader on.")
        self.speech.wait(started, lambda t: in_order(t, "Screen reader on.", MAIN_TITLE), "the window")
        heard = next(at for at, text in self.speech.utterances()[started:] if text.startswith(MAIN_TITLE))
        print(f"Orca read the window {heard - on:.2f} s after it said it was on", file=sys.stderr)
        texts = self.speech.wait(started, lambda t: spoken_word(t) is not None, "the word and its definition")
        word, definition = spoken_word(texts)
        heard = next(at for at, text in self.speech.utterances()[started:] if squeeze(definition) in text)
        print(f"Orca read the definition {heard - on:.2f} s after it said it was on", file=sys.stderr)
        self.assertTrue(in_order(self.speech.since(started), MAIN_TITLE, word, squeeze(definition)),
                        f"the window's title comes before the word: {self.speech.since(started)!r}")
        self.speech.wait_quiet()
        self.say(["Insert+KP_Enter"], lambda t: MAIN_TITLE in " ".join(t), "the title on Orca's command")

    def test_new_word(self):
        self.start_heard()
        self.say(["alt+f"], lambda t: in_order(t, "New Word"), "the File menu")
        mark = self.speech.mark()
        key("n")
        # The focus goes back to the Exit button as the menu closes; the word comes after it.
        self.speech.wait(mark, lambda t: spoken_word(t) is not None, "the new word and its definition")

    def test_reduced_size_reads_the_strip(self):
        self.start_heard()
        self.assert_strip_read()

    def test_reduced_size_to_orca_started_after_the_frame(self):
        """GNOME's own session: Orca started once gnome-shell's frames client
        has framed the window, so that Orca knows that client for what it is
        and leaves its frame out (see tests/accessibility/CMakeLists.txt)."""
        self.start_glossamer()
        poll(lambda: frames_client_frame(MAIN_TITLE), "the window's frame on the accessibility bus")
        mark = self.speech.mark()
        self.start_orca()
        # open_menu looks among the windows of the process started last.
        self.processes.reverse()
        self.speech.wait(mark, lambda t: in_order(t, MAIN_TITLE), "the window")
        self.speech.wait_quiet()
        self.assert_strip_read()

    def assert_strip_read(self):
        self.open_menu("alt+o")
        mark = self.speech.mark()
        key("r")
        self.speech.wait_quiet()
        lines = self.flat_review()
        texts = self.speech.since(mark)
        self.assertIsNotNone(table_word(texts), f"the strip's word is readable: {texts!r}")
        self.assertTrue(TIME.search(" ".join(texts)), f"the strip's time is readable: {texts!r}")
        self.assertFalse(any("Exit" in text for text in texts), f"the hidden Exit button is read: {texts!r}")
        # Flat review reads the strip as it shows: the time and the word, never the definition.
        word = table_word(lines)
        self.assertIsNotNone(word, f"flat review reads the strip's word: {lines!r}")
        self.assertTrue(TIME.search(" ".join(lines)), f"flat review reads the strip's time: {lines!r}")
        self.assert_lines_show(lines, [TIME, word])
        self.assertFalse(any(squeeze(dict(WORDS)[word]) in line for line in lines),
                         f"flat review reads the definition the strip does not show: {lines!r}")

    def test_full_size_after_flat_review(self):
        self.start_heard()
        full = window_height(MAIN_TITLE)
        self.open_menu("alt+o")
        key("r")
        poll(lambda: window_height(MAIN_TITLE) < full / 2, "the strip")
        self.speech.wait_quiet()
        self.flat_review()
        self.open_menu("alt+o")
        mark = self.speech.mark()
        key("f")
        # Back to the full layout's size, give or take the manager's rounding.
        poll(lambda: window_height(MAIN_TITLE) > full / 2, "the full layout back")
        self.speech.wait_quiet()
        lines = self.flat_review()
        texts = self.speech.since(mark)
        joined = " ".join(texts)
        self.assertIsNotNone(spoken_word(texts), f"the word and its definition readable: {texts!r}")
        self.assertTrue(TIME.search(joined), f"the time is readable in the full layout: {texts!r}")
        self.assertTrue(DATE.search(joined), f"the date is readable in the full layout: {texts!r}")
        word, definition = spoken_word(lines) or spoken_word(texts)
        self.assert_lines_show(lines, [squeeze(definition), word, DATE, TIME, "Exit"])

    def flat_review(self):
        """Orca's flat review of the window from its top, line by line (desktop
        layout keys): the lines it read."""
        mark = self.speech.mark()
        key("Insert+KP_Home", held=True)
        for _ in range(5):
            key("KP_Page_Up", held=True)
        self.speech.wait_quiet()
        print(f"  Orca's flat review: {self.speech.since(mark)!r}", file=sys.stderr)
        return [text for text in self.speech.since(mark) if text != ORCA_KEY]

    def assert_lines_show(self, lines, shown):
        """Each of flat review's lines holds only what the window shows: its
        title or the texts shown (strings or patterns, each before any text it
        holds); the menu bar's line holds only the menus."""
        menus = [line for line in lines if "File" in line.split()]
        self.assertTrue(menus, f"flat review reads the menu bar: {lines!r}")
        for line in lines:
            with self.subTest(line=line):
                if line in menus:
                    self.assertEqual(line, MENUS, f"the menu bar's line holds only the menus: {lines!r}")
                else:
                    self.assertEqual(leftover(line, [MAIN_TITLE, *shown]), "",
                                     f"the line holds only what the window shows: {lines!r}")

    def test_options_menu_items_say_checked_or_not(self):
        self.start_heard()
        full = window_height(MAIN_TITLE)
        # (keys to reach the item, its name, what Orca must add), in the full layout, then in the strip
        in_full = [
            (["alt+o"], "Full size", "checked"),
            (["Down"], "Reduced size", "not checked"),
            (["Down"], "Remove Menu", None),
        ]
        in_strip = [
            (["alt+o"], "Full size", "not checked"),
            (["Down"], "Reduced size", "checked"),
        ]
        self.check_items(in_full)
        key("Escape", "Escape")
        self.open_menu("alt+o")
        key("r")
        poll(lambda: window_height(MAIN_TITLE) < full / 2, "the strip")
        # What Orca says of the command's own menu is not that of the next.
        self.speech.wait_quiet()
        self.check_items(in_strip)

    def check_items(self, steps):
        for keys, item, state in steps:
            with self.subTest(item=item, state=state):
                texts = self.say(keys, lambda t: any(text.startswith(item) for text in t), item)
                said = next(text for text in texts if text.startswith(item))
                if state == "checked":
                    self.assertIn("checked", said)
                    self.assertNotIn("not checked", said)
                elif state:
                    self.assertIn(state, said)
                else:
                    self.assertNotIn("checked", said)

    def test_about_box_reads_its_texts(self):
        self.start_heard()
        self.say(["alt+h"], lambda t: in_order(t, "What does Glossamer do?"), "the Help menu")
        # The maker's name is also in the credit and the copyright: heard three times, it was read.
        texts = self.say(["a"], lambda t: in_order(t, ABOUT_TITLE) and all(in_order(t, s) for s in ABOUT_TEXTS)
                         and " ".join(t).count(ABOUT_TEXTS[0]) >= 3,
                         "the About box's title, maker, credit and copyright")
        self.assertTrue(in_order(texts, ABOUT_TITLE, ABOUT_TEXTS[0]), f"title first: {texts!r}")

    def test_read_title(self):
        self.start_heard()
        for opening, title in ([], MAIN_TITLE), (["alt+h", "a"], ABOUT_TITLE):
            with self.subTest(title=title):
                if opening:
                    self.say(opening, lambda t: in_order(t, title), "the About box")
                    self.speech.wait_quiet()
                self.say(["Insert+KP_Enter"], lambda t: in_order(t, title), f"the title {title!r}")
                self.speech.wait_quiet()

    def test_help_notes(self):
        self.start_heard()
        notes = [
            ("w", "What does Glossamer do?",
             "Increase your vocabulary by learning one new word a day. Keep Glossamer on the screen for easy "
             "reference throughout the day. Try to use the new word in daily conversation today."),
            ("h", "How do I auto-start Glossamer?",
             f"Add Glossamer to the startup applications of your desktop, or copy the file {DATADIR}/"
             "applications/org.glossamer.Glossamer.desktop into the folder ~/.config/autostart. Glossamer "
             "will start automatically every time you log in."),
            ("d", 'What does the "Reduced size" option do?',
             "Reduces the size of the program and displays only the time and the word for the day. Drag the "
             "program to an area of the screen where it can be seen throughout the day."),
            ("c", "Will you make me a custom Glossamer?",
             f"Yes! Use a text editor to open the file TEMPLATE.TXT in the folder {DATADIR}/glossamer. "
             "Follow the instructions on the top of the template form."),
        ]
        for access_key, title, text in notes:
            with self.subTest(title=title):
                self.say(["alt+h"], lambda t: in_order(t, "What does Glossamer do?"), "the Help menu")
                self.say([access_key], lambda t: in_order(t, title, text, f"OK {PUSH_BUTTON}"),
                         f"the note's title, its text and its OK {PUSH_BUTTON}")
                self.speech.wait_quiet()
                self.say(["Return"], lambda t: in_order(t, MAIN_TITLE), "the main window again")
                self.speech.wait_quiet()

    def test_idle_is_silent(self):
        self.start_heard()
        mark = self.speech.mark()
        time.sleep(10)  # the scenario: ten seconds of ticking clock with nothing done
        self.assertEqual(self.speech.since(mark), [], "nothing is said on the clock's tick")


def remove_menu_way_back(way_back):
    def test(self):
        self.start_heard()
        full = window_height(MAIN_TITLE)
        self.open_menu("alt+o")
        key("m")
        poll(lambda: window_height(MAIN_TITLE) < full, "the window shorter without its menu bar")
        removed = window_height(MAIN_TITLE)
        self.speech.wait_quiet()
        key(way_back)
        poll(lambda: window_height(MAIN_TITLE) > removed, f"the menu bar back on {way_back}")
        self.speech.wait_quiet()
        self.say(["alt+h"], lambda t: in_order(t, "What does Glossamer do?"), "the Help menu by its key")
    test.__doc__ = f"Remove Menu, then {way_back} brings the menu bar back."
    return test


for _way_back in ("alt", "F10"):
    setattr(Speaks, f"test_remove_menu_then_{_way_back.lower()}", remove_menu_way_back(_way_back))


ITEM_ROLES = (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_CHECK_BOX)


class Tree(Desktop):
    """The accessible tree: what a screen reader finds without a word spoken."""

    def setUp(self):
        super().setUp()
        self.start_orca()
        self.start_glossamer()
        self.app = self.application()

    def find(self, root, role, name=None):
        return pyatspi.findAllDescendants(
            root, lambda node: node.getRole() == role and (name is None or node.name == name))

    def window(self, role, name):
        found = []

        def look():
            found[:] = [w for w in self.app if w.getRole() == role and w.name == name]
            return found
        poll(look, f"a window of role {role} named {name!r}")
        return found[0]

    def main_window(self):
        """The main window whatever its role (test_window_roles checks that)."""
        found = []

        def look():
            found[:] = [w for w in self.app if w.name == MAIN_TITLE]
            return found
        poll(look, "the main window on the bus")
        return found[0]

    def states(self, node):
        state = node.getState()
        return state.contains(pyatspi.STATE_VISIBLE), state.contains(pyatspi.STATE_SHOWING)

    def test_window_roles(self):
        roles = [(w.getRole(), w.name) for w in self.app]
        self.assertIn((pyatspi.ROLE_FRAME, MAIN_TITLE), roles, "the main window is a frame")
        key("alt+h", "a")
        about = self.window(pyatspi.ROLE_DIALOG, ABOUT_TITLE)
        names = [label.name for label in self.find(about, pyatspi.ROLE_LABEL)]
        # A label of its own for each text (the maker's name is in the other two as well).
        for text in sorted(ABOUT_TEXTS, key=len, reverse=True):
            holders = [name for name in names if text in name]
            self.assertTrue(holders, f"a label of the About box says {text!r}: {names!r}")
            names.remove(holders[0])
        key("alt+o")
        poll(lambda: not any(w.name == ABOUT_TITLE for w in self.app), "the About box closed")
        key("alt+h", "w")
        self.window(pyatspi.ROLE_ALERT, "What does Glossamer do?")

    def test_checkable_menu_items(self):
        frame = self.main_window()
        # (item, checkable, checked) in the full layout
        items = [("Full size", True, True), ("Reduced size", True, False), ("Remove Menu", False, False)]
        for name, checkable, checked in items:
            with self.subTest(item=name):
                nodes = [n for n in pyatspi.findAllDescendants(frame, lambda n: n.name == name)
                         if n.getRole() in ITEM_ROLES]
                self.assertEqual(len(nodes), 1, f"one menu item {name!r}")
                state = nodes[0].getState()
                # A reader knows an item is checkable by its state or by a role that has a check mark.
                self.assertEqual(state.contains(pyatspi.STATE_CHECKABLE) or nodes[0].getRole() != pyatspi.ROLE_MENU_ITEM,
                                 checkable, "checkable")
                self.assertEqual(state.contains(pyatspi.STATE_CHECKED), checked, "checked")
                # Orca drops the focus of an object its parent does not count among its children.
                index = nodes[0].getIndexInParent()
                self.assertGreaterEqual(index, 0, "its place in its menu")
                self.assertEqual(nodes[0].parent[index].name, name, "its place in its menu")

    def test_hidden_controls_hidden_shown_ones_shown(self):
        frame = self.main_window()
        word = next(label.name for label in self.find(frame, pyatspi.ROLE_LABEL)
                    if any(label.name == w for w, _ in WORDS) and self.states(label) == (True, True))
        definition = dict(WORDS)[word]

        def shown(role, name):
            if isinstance(name, str):
                return [self.states(n) for n in self.find(frame, role, name)]
            # A hidden time label need not keep the time: count only those that say they show.
            states = [self.states(n) for n in self.find(frame, role) if name.search(n.name)]
            return [state for state in states if state != (False, False)]

        # layout, keys to reach it, (role, name, (visible, showing) of each control so named)
        layouts = [
            ("full", [], [(pyatspi.ROLE_PUSH_BUTTON, "Exit", [(True, True)]),
                          (pyatspi.ROLE_LABEL, definition, [(True, True)]),
                          (pyatspi.ROLE_LABEL, TIME, [(True, True)])]),
            ("reduced", ["alt+o", "r"], [(pyatspi.ROLE_PUSH_BUTTON, "Exit", [(False, False)]),
                                         (pyatspi.ROLE_LABEL, definition, [(False, False)]),
                                         (pyatspi.ROLE_LABEL, TIME, [(True, True)])]),
            ("full again", ["alt+o", "f"], [(pyatspi.ROLE_PUSH_BUTTON, "Exit", [(True, True)]),
                                            (pyatspi.ROLE_LABEL, definition, [(True, True)]),
                                            (pyatspi.ROLE_LABEL, TIME, [(True, True)])]),
        ]
        for layout, keys, controls in layouts:
            if keys:
                key(*keys)
            for role, name, expected in controls:
                with self.subTest(layout=layout, control=getattr(name, "pattern", name)):
                    got = []
                    try:
                        poll(lambda: got.__setitem__(slice(None), sorted(shown(role, name), reverse=True))
                             or got == expected, "the states")
                    except AssertionError:
                        self.fail(f"(visible, showing) of each: {got} instead of {expected}")


class LateReader(Desktop):
    """A screen reader that starts after Glossamer and asks for its events one
    at a time, as Orca does; here with a pause between two of them, where a
    busy machine would make one. The bus hands a reader a notification's
    showing only once it has asked for that event."""

    def test_told_the_word_once_it_listens_for_showing(self):
        self.start_glossamer()
        # Turned on as orca-logged turns it on, after the program started.
        subprocess.run([os.environ["GLOSSAMER_ORCA"], "--announce"], check=True)
        self.application()
        shown = []

        def heard(event):
            if event.source.get_role() == Atspi.Role.NOTIFICATION and event.detail1 == 1:
                news = event.source
                shown.append(" ".join(news.get_child_at_index(i).get_name() for i in range(news.get_child_count())))

        listener = Atspi.EventListener.new(heard)
        self.addCleanup(listener.deregister, "object:state-changed:showing")
        self.addCleanup(listener.deregister, "object:state-changed:active")
        # A reader takes a moment to start: Glossamer is listening on the bus by then.
        pump(1.0)
        listener.register("object:state-changed:active")
        pump(1.0)
        self.assertEqual(shown, [], "no showing is handed to a reader that has not asked for it")
        listener.register("object:state-changed:showing")
        poll(lambda: pump(0.1) or shown, "the news shown once the reader asks for showing")
        self.assertIsNotNone(spoken_word(shown), f"the news is the word and its definition: {shown!r}")


def brailles_word(line):
    """True if a braille line begins with a table's word and then its
    definition, as far as the display's row goes."""
    return any(line and len(line) > len(word) and squeeze(f"{word}. {definition}").startswith(line)
               for word, definition in WORDS)


class Brailles(Desktop):
    """What Orca shows on the braille display."""

    def setUp(self):
        super().setUp()
        self.braille = Speech(os.environ["GLOSSAMER_BRAILLE_LOG"], BRAILLE_LINE, "showed")

    def test_word_at_start(self):
        self.start_orca()
        mark = self.braille.mark()
        self.start_glossamer()
        self.braille.wait(mark, lambda lines: any(map(brailles_word, lines)), "the word and its definition in braille")

    def test_word_after_new_word(self):
        self.start_heard()
        self.say(["alt+f"], lambda t: in_order(t, "New Word"), "the File menu")
        mark = self.braille.mark()
        key("n")
        self.braille.wait(mark, lambda lines: any(map(brailles_word, lines)), "the new word and its definition in braille")

    def test_focus_leaves_the_menu_when_the_command_hides_it(self):
        self.start_heard()
        full = window_height(MAIN_TITLE)
        self.open_menu("alt+o")
        self.speech.wait_quiet()
        mark = self.braille.mark()
        key("r")
        poll(lambda: window_height(MAIN_TITLE) < full / 2, "the strip")
        # The Exit button had the focus, and is gone: the window has it now.
        self.braille.wait(mark, lambda lines: lines and lines[-1].startswith(MAIN_TITLE), "the window in braille")
        self.speech.wait_quiet()
        lines = self.braille.since(mark)
        print(f"  braille after Reduced size: {lines!r}", file=sys.stderr)
        self.assertTrue(lines[-1].startswith(MAIN_TITLE), f"the window in braille, last: {lines!r}")
        self.assertFalse(any("Exit" in line for line in lines), f"the hidden Exit button in braille: {lines!r}")
        # Where am I (the keypad's Enter) names the window, not the closed menu's item.
        texts = self.say(["KP_Enter"], lambda t: in_order(t, MAIN_TITLE), "where the user is")
        self.assertFalse(any("Reduced size" in text or "Exit" in text for text in texts),
                         f"where am I names the window: {texts!r}")


class Exits(Desktop):
    """Glossamer ends at once and cleanly, its exit status 0, while Orca runs:
    under the sanitizers, a leak at exit fails it."""

    def ends_on(self, keys, at_once=False):
        """Presses keys, as key() does or all in one go, and waits for Glossamer to end."""
        glossamer = self.processes[-1]
        if at_once:
            self.managers_key(keys, glossamer)
        else:
            key(keys)
        try:
            status = glossamer.wait(EXIT)
        except subprocess.TimeoutExpired:
            self.fail(f"Glossamer still runs {EXIT} s after {keys}")
        self.assertEqual(status, 0, f"Glossamer's exit status after {keys}")

    @staticmethod
    def managers_key(keys, glossamer):
        """Presses a key the window manager takes, as a user does: again if the
        manager let it through to the program. On a loaded machine openbox
        now and then does not take Alt+F4 (measured under the sanitizers on
        two processors: the F4 reached the window with Alt held in 6 runs of
        36, and a second press closed it at once); the program hands what it
        gets to Orca, whose log tells."""
        log = os.environ["GLOSSAMER_ORCA_LOG"]
        last = KEYSYMS.get(keys.split("+")[-1], keys.split("+")[-1])
        seen = len(keys_seen(log))
        subprocess.run(["xdotool", "key", plain(keys)], check=True)
        deadline = time.monotonic() + EXIT
        while glossamer.poll() is None and time.monotonic() < deadline:
            if ("PRESSED", last) in keys_seen(log)[seen:]:
                print(f"  the manager let {keys} through to Glossamer: pressed again", file=sys.stderr)
                subprocess.run(["xdotool", "key", plain(keys)], check=True)
                return
            time.sleep(0.1)

    def test_alt_f4(self):
        self.start_heard()
        # The manager's key: the window closes while Glossamer still waits
        # for Orca's answer to the keys it saw.
        self.ends_on("alt+F4", at_once=True)

    def test_file_exit(self):
        self.start_heard()
        self.open_menu("alt+f")
        self.ends_on("x")

    def test_exit_button(self):
        self.start_heard()
        self.ends_on("alt+x")


def pump(seconds):
    """Runs the accessibility events that come in for `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


def main():
    global GLOSSAMER, WORDS
    GLOSSAMER = sys.argv[1]
    WORDS = read_word_table(sys.argv[2])
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])


if __name__ == "__main__":
    main()
