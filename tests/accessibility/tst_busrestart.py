#!/usr/bin/python3
"""Glossamer heard through Orca once the accessibility bus has come back.

Runs on the screen-reader desktop (scripts/screen-reader-display), as
tst_screenreader.py does, with its helpers:

    tst_busrestart.py GLOSSAMER WORDTABLE_CPP [unittest names...]

The bus's launcher is ended and started again while Glossamer runs, as a
desktop does when the launcher dies; a screen reader started after that must
hear the window and the word, as one started late on the first bus does.
"""
import os
import signal
import subprocess
import sys
import time
import unittest

import tst_screenreader as reader


def session_call(*arguments):
    return subprocess.run(["gdbus", "call", "--session", *arguments], check=True,
                          capture_output=True, text=True).stdout


def launcher_pid():
    answer = session_call("--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
                          "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID", "org.a11y.Bus")
    return int(answer.strip("(),\n ").split()[-1])


def accessibility_bus():
    """Starts the launcher if it is not running; the bus's address."""
    answer = session_call("--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                          "--method", "org.a11y.Bus.GetAddress")
    return answer.strip().removeprefix("('").removesuffix("',)")


def glossamer_on(address):
    """Whether an application named Glossamer is among the bus's applications."""
    def call(destination, path, *arguments):
        return subprocess.run(["gdbus", "call", "--address", address, "--dest", destination,
                               "--object-path", path, *arguments],
                              capture_output=True, text=True, timeout=5).stdout
    root = "/org/a11y/atspi/accessible/root"
    children = call("org.a11y.atspi.Registry", root, "--method", "org.a11y.atspi.Accessible.GetChildren")
    names = [part.split("'")[1] for part in children.split("(")[2:] if "'" in part]
    return any("'Glossamer'" in call(name, root, "--method", "org.freedesktop.DBus.Properties.Get",
                                     "org.a11y.atspi.Accessible", "Name")
               for name in names)


def ended(pid):
    """Whether a process has ended: gone, or a zombie its parent has not
    waited for yet. The bus's launcher is an orphan that the first process
    adopts; in scripts/on-debian's process namespace that is the command it
    runs (ctest, say), which waits only for its own children."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


class BusRestart(reader.Desktop):
    """The accessibility bus's launcher started again under a running Glossamer."""

    def restart_launcher(self):
        pid = launcher_pid()
        os.kill(pid, signal.SIGTERM)
        reader.poll(lambda: ended(pid), "the launcher gone")
        address = accessibility_bus()
        reader.poll(lambda: glossamer_on(address), "Glossamer on the new accessibility bus")

    def test_reader_started_after_the_restart_hears_the_window(self):
        self.start_glossamer()
        self.restart_launcher()
        started = len(self.speech.utterances())
        self.start_orca()
        self.speech.wait(started, lambda t: reader.in_order(t, "Screen reader on.", reader.MAIN_TITLE),
                         "the window")
        texts = self.speech.wait(started, lambda t: reader.spoken_word(t) is not None,
                                 "the word and its definition")
        word, definition = reader.spoken_word(texts)
        self.assertTrue(reader.in_order(self.speech.since(started), reader.MAIN_TITLE, word,
                                        reader.squeeze(definition)),
                        f"the window's title comes before the word: {self.speech.since(started)!r}")
        # And Orca's commands reach it: the title read out on Orca's key.
        self.speech.wait_quiet()
        self.say(["Insert+KP_Enter"], lambda t: reader.MAIN_TITLE in " ".join(t), "the title on Orca's command")


def main():
    reader.GLOSSAMER = sys.argv[1]
    reader.WORDS = reader.read_word_table(sys.argv[2])
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])


if __name__ == "__main__":
    main()
