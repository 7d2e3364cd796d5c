#!/usr/bin/env python3
"""The terminal edition built without libedit, on a pseudo-terminal: the
prompt waits with the terminal's own line editing (erase works, Up recalls
nothing), and Ctrl-D ends the game on a fresh line with the terminal as it
was.

usage: without_libedit_test.py PATH-TO-THE-GAME-BUILT-WITHOUT-LIBEDIT
"""
import os
import sys
import termios
import unittest

# The harness the terminal's and the Windows edition's tests share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import wait_until, waiting_for_input
from pty_test import PAUSE, PROMPT, Terminal

GAME = None


class PlainLinesTest(unittest.TestCase):
    def test_lines_are_the_terminals_own(self):
        t = Terminal(locale="C.UTF-8", command=[GAME])
        self.addCleanup(t.close)
        t.read_until(PAUSE)
        t.type(b"x")
        t.read_until(PROMPT)
        wait_until(lambda: waiting_for_input(t.game.pid), "the game waits")
        self.assertTrue(t.settings()[3] & termios.ICANON,
                        "a line editor has the terminal")
        # The terminal's erase key takes back the x: the game reads "look".
        t.type(b"lookx\x7f\r")
        self.assertIn(b"Gloomy Entrance", t.read_until(PROMPT))
        # Up is no key to the terminal: nothing is recalled.
        t.type(b"\x1b[A\r")
        self.assertIn(b"I do not Know that command!!", t.read_until(PROMPT))
        t.type(b"\x04")
        self.assertEqual(t.wait(), 0)
        self.assertEqual(t.output, b"\r\n")
        self.assertEqual(t.settings(), t.settings_before)


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main()
