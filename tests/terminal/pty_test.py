#!/usr/bin/env python3
"""Plays the real game on a pseudo-terminal, as a player at a terminal would.

usage: terminal_test.py PATH-TO-kings-dungeon [unittest options]
"""
import fcntl
import os
import select
import signal
import subprocess
import sys
import termios
import time
import unittest

GAME = None
PAUSE = b"Press any key to continue . . . "
PROMPT = b"please enter a command: "
TIMEOUT = 10.0


class Terminal:
    """The game running with a pseudo-terminal as its controlling terminal."""

    def __init__(self, locale="C", ignore_interrupt=False):
        self.master, self.slave = os.openpty()
        self.settings_before = termios.tcgetattr(self.slave)
        self.ignore_interrupt = ignore_interrupt
        env = dict(os.environ, LC_ALL=locale, TERM="xterm")
        self.game = subprocess.Popen(
            [GAME], stdin=self.slave, stdout=self.slave, stderr=self.slave,
            env=env, start_new_session=True, preexec_fn=self._set_up)
        self.output = b""

    def _set_up(self):
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)
        if self.ignore_interrupt:
            signal.signal(signal.SIGINT, signal.SIG_IGN)

    def settings(self):
        return termios.tcgetattr(self.slave)

    def type(self, keys):
        os.write(self.master, keys)

    def read_until(self, text):
        """Reads until `text` has appeared; returns everything read up to it."""
        deadline = time.monotonic() + TIMEOUT
        while text not in self.output:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.master], [], [], left)[0]:
                raise AssertionError("no %r in %r" % (text, self.output[-300:]))
            self.output += os.read(self.master, 65536)
        upto = self.output.index(text) + len(text)
        seen, self.output = self.output[:upto], self.output[upto:]
        return seen

    def editing(self):
        """Waits until the line editor has the terminal: it draws the prompt
        just before it switches the terminal over."""
        deadline = time.monotonic() + TIMEOUT
        while self.settings()[3] & termios.ICANON:
            if time.monotonic() > deadline:
                raise AssertionError("the line editor never took the terminal")
            time.sleep(0.01)

    def silent_for(self, seconds):
        return not select.select([self.master], [], [], seconds)[0]

    def wait(self):
        """Waits for the game to end, reading all it writes meanwhile."""
        deadline = time.monotonic() + TIMEOUT
        while self.game.poll() is None and time.monotonic() < deadline:
            if select.select([self.master], [], [], 0.05)[0]:
                self.output += os.read(self.master, 65536)
        while select.select([self.master], [], [], 0.05)[0]:
            self.output += os.read(self.master, 65536)
        return self.game.wait(timeout=0.1)

    def close(self):
        if self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        os.close(self.master)
        os.close(self.slave)


# The signals that end the game, and how a player or the system sends them.
ENDING_SIGNALS = [
    ("Ctrl-C", lambda t: t.type(b"\x03"), signal.SIGINT),
    ("Ctrl-\\", lambda t: t.type(b"\x1c"), signal.SIGQUIT),
    ("SIGTERM", lambda t: t.game.send_signal(signal.SIGTERM), signal.SIGTERM),
    ("SIGHUP", lambda t: t.game.send_signal(signal.SIGHUP), signal.SIGHUP),
]


class TerminalTestCase(unittest.TestCase):
    def start(self, locale="C", ignore_interrupt=False):
        terminal = Terminal(locale, ignore_interrupt)
        self.addCleanup(terminal.close)
        return terminal


class PauseTest(TerminalTestCase):
    def test_waits_for_one_key_without_echo_and_drops_the_rest_of_it(self):
        t = self.start()
        t.read_until(PAUSE)
        self.assertTrue(t.silent_for(0.3), "the game must wait for a key")
        mode = t.settings()
        self.assertFalse(mode[3] & (termios.ICANON | termios.ECHO))

        # The up-arrow key sends three bytes, which may arrive in pieces.
        t.type(b"\x1b")
        time.sleep(0.01)
        t.type(b"[A")
        shown = t.read_until(PROMPT)
        self.assertTrue(shown.startswith(b"\r\n\r\nGloomy Entrance\r\n"), shown)
        self.assertNotIn(b"[A", shown)

        t.type(b"look\r")
        answer = t.read_until(PROMPT)
        self.assertIn(b"Gloomy Entrance", answer)
        self.assertNotIn(b"I do not Know", answer)

        t.type(b"q\r")
        self.assertEqual(t.wait(), 0)
        self.assertEqual(t.settings(), t.settings_before)

    def test_a_signal_during_the_pause_restores_the_terminal(self):
        for name, send, signum in ENDING_SIGNALS:
            with self.subTest(name):
                t = self.start()
                t.read_until(PAUSE)
                self.assertNotEqual(t.settings(), t.settings_before)
                send(t)
                self.assertEqual(t.wait(), -signum, "ends as the signal would")
                self.assertEqual(t.settings(), t.settings_before)

    def test_ctrl_c_stays_ignored_when_the_game_was_started_so(self):
        t = self.start(ignore_interrupt=True)
        t.read_until(PAUSE)
        t.type(b"\x03")
        self.assertTrue(t.silent_for(0.3), "still waiting for a key")
        t.type(b"q")
        t.read_until(PROMPT)
        t.type(b"q\r")
        self.assertEqual(t.wait(), 0)
        self.assertEqual(t.settings(), t.settings_before)

    def test_a_signal_at_the_command_prompt_restores_the_terminal(self):
        for name, send, signum in ENDING_SIGNALS:
            with self.subTest(name):
                t = self.start()
                t.read_until(PAUSE)
                t.type(b" ")
                t.read_until(PROMPT)
                t.editing()
                t.type(b"half a comm")
                t.read_until(b"comm")
                self.assertNotEqual(t.settings(), t.settings_before,
                                    "the line editor has the terminal")
                send(t)
                self.assertEqual(t.wait(), -signum, "ends as the signal would")
                self.assertEqual(t.settings(), t.settings_before)


class EndOfInputTest(TerminalTestCase):
    # The line editor shows Ctrl-D as "^D", and the game ends its line.
    def test_ctrl_d_at_the_prompt_ends_on_a_fresh_line(self):
        t = self.start()
        t.read_until(PAUSE)
        t.type(b"x")
        t.read_until(PROMPT)
        t.editing()
        t.type(b"\x04")
        self.assertEqual(t.wait(), 0)
        self.assertEqual(t.output, b"^D\r\n")
        self.assertEqual(t.settings(), t.settings_before)

    def test_ctrl_d_at_an_item_prompt_fails_the_command_then_ends(self):
        t = self.start()
        t.read_until(PAUSE)
        t.type(b"x")
        t.read_until(PROMPT)
        t.type(b"u\r")
        t.read_until(b"use: ")
        t.editing()
        t.type(b"\x04")
        self.assertEqual(t.wait(), 0)
        self.assertEqual(t.output, b"^D\r\nYou either do not have this item or "
                         b"this item can not be used in this way.\r\n\r\n"
                         + PROMPT + b"\r\n")


class NoteTest(TerminalTestCase):
    PICK_UP_AND_SHOW = b"s\np\ncrumpled note\nshow\nq\n"

    def note_on_terminal(self, locale):
        t = self.start(locale)
        t.read_until(PAUSE)
        t.type(b"x")
        t.read_until(PROMPT)
        t.type(self.PICK_UP_AND_SHOW)
        self.assertEqual(t.wait(), 0)
        return t.output

    def test_right_quote_is_utf8_on_a_utf8_terminal(self):
        # The second locale is not installed: its name says UTF-8.
        for locale in ["C.UTF-8", "xx_XX.utf8"]:
            shown = self.note_on_terminal(locale)
            self.assertIn(b"It\xe2\x80\x99s something", shown)
            self.assertNotIn(b"\x92s", shown.replace(b"\xe2\x80\x99s", b""))

    def test_right_quote_stays_one_byte_elsewhere(self):
        for locale in ["C", "POSIX", "xx_XX.ISO-8859-1"]:
            self.assertIn(b" It\x92s something", self.note_on_terminal(locale))
        piped = subprocess.run(
            [GAME], input=self.PICK_UP_AND_SHOW, stdout=subprocess.PIPE,
            check=True, env=dict(os.environ, LC_ALL="C.UTF-8")).stdout
        self.assertIn(b" It\x92s something", piped)
        self.assertNotIn(b"\xe2\x80\x99", piped)


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main()
