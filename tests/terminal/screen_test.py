#!/usr/bin/env python3
"""The game at a terminal as a player sees it: the line editor's keys, history
and Tab completion, word wrap to the window, and Ctrl-Z with `fg`. A pty runs
the real game (pexpect) and a terminal emulator renders the screen (pyte).

usage: editing_test.py PATH-TO-kings-dungeon [unittest options]
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

try:
    import pexpect
    import pyte
except ImportError:
    print("skipped: needs Debian's python3-pexpect and python3-pyte")
    # Under CI a missing tool is a failure, never a silent skip.
    sys.exit(1 if os.environ.get("CI") else 77)

GAME = None
HERE = os.path.dirname(os.path.abspath(__file__))
PAUSE = b"Press any key to continue . . . "
PROMPT = b"please enter a command: "
LOOKED = b"Gloomy Entrance"
UNKNOWN = b"I do not Know that command!!"

UP, DOWN, LEFT = "\x1b[A", "\x1b[B", "\x1b[D"
HOME, END, DELETE, BACKSPACE = "\x1b[H", "\x1b[F", "\x1b[3~", "\x7f"
CTRL = {key: chr(ord(key) - ord("a") + 1) for key in "adeklsuwz"}
TAB = "\t"


class Player:
    """The game on a pseudo-terminal of the given size, its screen rendered."""

    def __init__(self, columns=60, rows=30, command=None):
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.transcript = b""
        env = dict(os.environ, TERM="xterm", LC_ALL="C.UTF-8")
        command = command or [GAME]
        self.child = pexpect.spawn(command[0], command[1:], env=env,
                                   dimensions=(rows, columns), timeout=10)
        self.child.logfile_read = self

    # pexpect hands everything it reads to these two.
    def write(self, data):
        self.transcript += data
        self.stream.feed(data)

    def flush(self):
        pass

    def past_the_pause(self):
        self.child.expect_exact(PAUSE)
        self.child.send("x")
        self.child.expect_exact(PROMPT)
        self.editing()
        return self

    def editing(self):
        """Waits until the line editor has the terminal. It draws the prompt
        just before it switches the terminal over; keys typed in between
        would be taken by the terminal's own line editing."""
        deadline = time.monotonic() + 10
        while termios.tcgetattr(self.child.child_fd)[3] & termios.ICANON:
            if time.monotonic() > deadline:
                raise AssertionError("the line editor never took the terminal")
            time.sleep(0.01)

    def type(self, keys):
        self.child.send(keys)

    def enter(self, keys, until=PROMPT):
        """Types keys and Enter; returns what the game answered."""
        self.child.send(keys + "\r")
        self.child.expect_exact(until)
        self.editing()
        return self.child.before

    def settle(self):
        """Waits until the game has drawn all it is going to."""
        try:
            while True:
                self.child.read_nonblocking(65536, timeout=0.3)
        except pexpect.TIMEOUT:
            pass

    def lines(self):
        return [line.rstrip() for line in self.screen.display]

    def cursor_line(self):
        return self.lines()[self.screen.cursor.y]

    def close(self):
        # End the input (Ctrl-U, Ctrl-D) so the game ends as a player ends
        # it, rather than by a signal.
        if self.child.isalive():
            self.child.send("\x15\x04")
            try:
                self.child.expect(pexpect.EOF, timeout=5)
            except pexpect.TIMEOUT:
                pass
        self.child.close(force=True)


class LineEditorTestCase(unittest.TestCase):
    def play(self, **kwargs):
        player = Player(**kwargs)
        self.addCleanup(player.close)
        return player


class EditingTest(LineEditorTestCase):
    def test_keys_edit_the_line_as_in_a_shell(self):
        p = self.play().past_the_pause()
        for name, keys in [
            ("Left", "lok" + LEFT + "o"),
            ("Home", "ook" + HOME + "l"),
            ("End", "lo" + HOME + END + "ok"),
            ("Delete", "xlook" + HOME + DELETE),
            ("Backspace", "lookx" + BACKSPACE),
            ("Ctrl-A, Ctrl-E", "ok" + CTRL["a"] + "lo" + CTRL["e"]),
            ("Ctrl-U", "go north" + CTRL["u"] + "look"),
            ("Ctrl-W", "look junk" + CTRL["w"] + BACKSPACE),
            ("Ctrl-K", "lojunk" + LEFT * 4 + CTRL["k"] + "ok"),
        ]:
            with self.subTest(name):
                answer = p.enter(keys)
                self.assertIn(LOOKED, answer)
                self.assertNotIn(UNKNOWN, answer)

    def test_ctrl_l_clears_the_screen_and_keeps_the_line(self):
        p = self.play().past_the_pause()
        p.type("lo" + CTRL["l"])
        p.settle()
        self.assertEqual(p.lines()[0], "please enter a command: lo")
        self.assertEqual([line for line in p.lines()[1:] if line], [])
        self.assertIn(LOOKED, p.enter("ok"))

    def test_history_recalls_commands_and_item_names_apart(self):
        p = self.play().past_the_pause()
        p.enter("look")
        self.assertIn(LOOKED, p.enter(UP), "Up, Enter repeats the command")
        p.enter("p", until=b"pick Up: ")
        p.enter("torch")
        p.enter("d", until=b"drop: ")
        self.assertIn(b"You have dropped the torch.", p.enter(UP))
        p.enter(UP, until=b"drop: ")  # the last command: "d"
        p.type(UP)
        p.settle()
        self.assertEqual(p.cursor_line(), "What Item would you like to drop: torch")
        p.type(UP)  # no earlier item name: the line stays
        p.settle()
        self.assertEqual(p.cursor_line(), "What Item would you like to drop: torch")
        p.enter(CTRL["u"])

    def test_answers_are_never_recalled(self):
        p = self.play().past_the_pause()
        p.enter("e")
        p.enter("e", until=b"Answer: ")
        p.enter("wrong")
        p.enter("e", until=b"Answer: ")
        p.type(UP)
        p.settle()
        self.assertEqual(p.cursor_line(), "What is Your Answer:")
        self.assertIn(b"wrong answer", p.enter(""))


class CompletionTest(LineEditorTestCase):
    def test_tab_completes_commands_and_items_at_hand(self):
        p = self.play().past_the_pause()
        self.assertIn(b"No enemies to attack here.", p.enter("att" + TAB))
        p.enter("p", until=b"pick Up: ")
        self.assertIn(b"You have picked up the torch.", p.enter("to" + TAB))
        p.enter("d", until=b"drop: ")
        self.assertIn(b"You have dropped the torch.", p.enter(TAB))

    def test_ambiguous_prefixes_list_the_choices(self):
        p = self.play().past_the_pause()
        for typed, listing in [
            ("s", "south           show inventory  show"),
            ("pick", "pick up  pick"),
        ]:
            with self.subTest(typed):
                p.type(typed + TAB)
                p.settle()
                self.assertEqual(p.lines()[p.screen.cursor.y - 1], listing)
                self.assertEqual(p.cursor_line(), "please enter a command: " + typed)
                p.type(CTRL["u"])
        p.type("sh" + TAB)
        p.settle()
        self.assertEqual(p.cursor_line(), "please enter a command: show")

    def test_the_riddle_prompt_completes_nothing(self):
        p = self.play().past_the_pause()
        p.enter("e")
        p.enter("e", until=b"Answer: ")
        p.type("ec" + TAB + TAB)
        p.settle()
        self.assertEqual(p.cursor_line(), "What is Your Answer: ec")
        self.assertIn(b"solved the riddle", p.enter("ho"))


class WordWrapTest(LineEditorTestCase):
    COMMANDS = ["look", "help", "e", "e", "echo", "s", "n", "n", "p", "x"]

    def words_of_the_game(self):
        piped = subprocess.run([GAME], input="\n".join(self.COMMANDS).encode(),
                               stdout=subprocess.PIPE, check=True).stdout
        typed = set(command.encode() for command in self.COMMANDS)
        return set(piped.split()) | set(PAUSE.split()) | typed

    def assert_wrapped(self, transcript, columns, words):
        # Leave out the line editor's cursor moves: escape sequences, and the
        # backspaces and bells it redraws a line with.
        text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|[\x07\x08]", b"", transcript)
        for line in text.split(b"\r\n"):
            self.assertLessEqual(len(line), columns, line)
            for word in line.split():
                self.assertTrue(word in words, b"a split word in: " + line)

    def test_no_word_is_split_across_lines_and_resizes_are_followed(self):
        words = self.words_of_the_game()
        p = self.play(columns=60).past_the_pause()
        for command in self.COMMANDS[:-1]:
            p.enter(command, until=b": ")
        p.settle()
        self.assert_wrapped(p.transcript, 60, words)

        start = len(p.transcript)
        p.child.setwinsize(30, 41)
        p.enter("look")
        p.enter("help")
        self.assert_wrapped(p.transcript[start:], 41, words)


class JobControlTest(LineEditorTestCase):
    """Ctrl-Z under a parent that, unlike a shell, leaves the terminal alone."""

    def report(self):
        if not os.path.exists(self.report_path):
            return []
        with open(self.report_path) as lines:
            return [line.split(" ", 1) for line in lines.read().splitlines()]

    def wait_for(self, kind, count):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            seen = [value for what, value in self.report() if what == kind]
            if len(seen) >= count:
                return seen[count - 1]
            time.sleep(0.05)
        self.fail("no %s report: %r" % (kind, self.report()))

    def test_ctrl_z_stops_with_the_players_terminal_and_fg_goes_on(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.report_path = os.path.join(folder.name, "report")
        p = self.play(command=[sys.executable, os.path.join(HERE, "foreground.py"),
                               self.report_path, GAME])
        before = self.wait_for("start", 1)
        game = int(self.wait_for("pid", 1))

        # At the pause.
        p.child.expect_exact(PAUSE)
        p.type(CTRL["z"])
        self.assertEqual(self.wait_for("stopped", 1), before)
        os.kill(game, signal.SIGCONT)
        p.type("x")  # one key, no Enter: the pause is back in its mode
        p.child.expect_exact(PROMPT)
        p.editing()

        # At the command prompt, halfway through a line.
        p.type("lo")
        p.child.expect_exact("lo")
        p.type(CTRL["z"])
        self.assertEqual(self.wait_for("stopped", 2), before)
        os.kill(game, signal.SIGCONT)
        p.settle()
        self.assertEqual(p.cursor_line(), "please enter a command: lo",
                         "the line editor has drawn the line again")
        self.assertIn(LOOKED, p.enter("ok"))

        p.type("q\r")
        self.assertEqual(self.wait_for("ended", 1), "0 " + before)


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main()
