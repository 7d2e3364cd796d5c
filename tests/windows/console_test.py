#!/usr/bin/env python3
"""The Windows edition on Wine's console as a player sees it. Wine backs the
console with the terminal it runs in: a pty runs the program (pexpect) and a
terminal emulator renders the screen (pyte). The pause, the characters, the
console's editing and history, Tab completion, word wrap, and the console and
the terminal as they were however the game ends.

usage: console_test.py WINE GAME.exe CONSOLE-PROBE.exe [unittest options]
"""
import os
import sys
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

WINE = GAME = PROBE = None
PAUSE = "Press any key to continue . . ."
PROMPT = "please enter a command:"
ITEM_PROMPT = "What Item would you like to pick Up:"
ROOM = "Gloomy Entrance"
UNKNOWN = "I do not Know that command!!"
LEFT, UP = "\x1b[D", "\x1b[A"
BACKSPACE, CTRL_C = "\x7f", "\x03"


def windows_path(path):
    """Wine's drive Z: is the root of the file system."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Player:
    """A program under Wine on a pseudo-terminal of the given size, its
    screen rendered."""

    def __init__(self, *args, columns=60, rows=120, program=None):
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        env = dict(os.environ, TERM="xterm", WINEDEBUG="-all")
        self.child = pexpect.spawn(WINE, [program or GAME, *args], env=env,
                                   dimensions=(rows, columns), timeout=30)
        self.child.logfile_read = self

    # pexpect hands everything it reads to these two.
    def write(self, data):
        self.stream.feed(data)

    def flush(self):
        pass

    def lines(self):
        return [line.rstrip() for line in self.screen.display]

    def text(self):
        return "\n".join(self.lines())

    def count(self, words):
        return self.text().count(words)

    def wait_for(self, check, what, timeout=30):
        """Reads the program's output until check() holds, for at most
        `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while not check():
            if time.monotonic() > deadline:
                raise AssertionError(f"never saw {what}; the screen:\n"
                                     + self.text())
            try:
                self.child.read_nonblocking(4096, timeout=0.2)
            except pexpect.TIMEOUT:
                pass
            except pexpect.EOF:
                if not check():
                    raise AssertionError(f"ended before {what}; the screen:\n"
                                         + self.text())

    def wait_for_text(self, words, times=1):
        self.wait_for(lambda: self.count(words) >= times,
                      f"{words!r} {times} time(s)")

    def type(self, keys):
        """Types keys once Wine's console has the terminal: it switches the
        terminal to raw mode by itself, not always before the program's
        first output, and keys typed before that the terminal would echo."""
        self.wait_for(lambda: not self.terminal_is_cooked(),
                      "the console taking the terminal")
        self.child.send(keys)

    def terminal_is_cooked(self):
        return bool(termios.tcgetattr(self.child.child_fd)[3] & termios.ICANON)

    def enter(self, line, until=PROMPT):
        """Types a line and waits for the next prompt `until`."""
        prompts = self.count(until)
        self.type(line + "\r")
        self.wait_for_text(until, prompts + 1)

    def past_the_pause(self, key="x"):
        self.wait_for_text(PAUSE)
        self.type(key)
        self.wait_for_text(PROMPT)
        return self

    def prompt_line(self):
        return [l for l in self.lines() if l.startswith(PROMPT)][-1]

    def ended(self):
        """Waits for the program to end; its exit status."""
        self.child.expect(pexpect.EOF)
        self.child.close()
        return self.child.exitstatus

    def terminal_is_sane(self):
        flags = termios.tcgetattr(self.child.child_fd)[3]
        return bool(flags & termios.ICANON) and bool(flags & termios.ECHO)


class PauseTest(unittest.TestCase):
    def test_one_key_without_echo_and_nothing_left_behind(self):
        for key in ["x", LEFT, "\r"]:
            with self.subTest(key=repr(key)):
                player = Player("--seed", "1").past_the_pause(key)
                self.assertIn(PAUSE, player.lines(), "the key was echoed")
                self.assertEqual(player.prompt_line(), PROMPT)
                player.enter("look")
                self.assertEqual(player.count(ROOM), 2)
                self.assertNotIn(UNKNOWN, player.text())
                player.type("quit\r")
                self.assertEqual(player.ended(), 0)


    def test_what_is_typed_after_the_key_reaches_the_prompt(self):
        player = Player("--seed", "1")
        player.wait_for_text(PAUSE)
        player.type("\rlook\r")  # a paste: Enter for the pause, then a command
        player.wait_for_text(PROMPT, 2)
        self.assertEqual(player.count(ROOM), 2)
        self.assertNotIn(UNKNOWN, player.text())
        player.type("quit\r")
        self.assertEqual(player.ended(), 0)


class ScreenTest(unittest.TestCase):
    def test_the_crumpled_note_shows_its_quote(self):
        player = Player("--seed", "1").past_the_pause()
        player.enter("s")
        player.enter("pick up", until=ITEM_PROMPT)
        player.enter("crumpled note")
        player.enter("show inventory")
        self.assertIn("It\u2019s something you can hear", player.text())

    def test_text_is_wrapped_at_spaces_short_of_the_edge(self):
        player = Player("--seed", "1", columns=40).past_the_pause()
        lines = player.lines()
        start = lines.index("You find yourself in a dimly lit stone")
        self.assertEqual(lines[start + 1], "chamber with damp walls.")
        # The fight's first line follows the typed command's line end, at
        # the start of a line.
        player.enter("n")
        player.enter("a")
        lines = player.lines()
        fight = lines.index(PROMPT + " a") + 1
        self.assertEqual(lines[fight], "You swing and miss the Skeletal")
        self.assertTrue(all(len(line) < 40 for line in lines), lines)

    def test_the_consoles_editing_and_history(self):
        player = Player().past_the_pause()
        player.type("lk" + LEFT + "oo")
        player.enter("")
        self.assertEqual(player.count(ROOM), 2, "Left and typing in between")
        player.type(UP)
        player.wait_for(lambda: player.prompt_line() == PROMPT + " look",
                        "the last command recalled")
        player.enter("")
        self.assertEqual(player.count(ROOM), 3)

    def test_tab_completes_commands_and_lists_choices(self):
        player = Player().past_the_pause()
        player.type("at\t")
        player.wait_for(lambda: player.prompt_line() == PROMPT + " attack",
                        "'at' completed")
        player.type(BACKSPACE * 6 + "p\t")
        player.wait_for(lambda: player.prompt_line() == PROMPT + " pick",
                        "'p' completed to what both choices share")
        player.type("\t")
        player.wait_for(lambda: "pick up  pick" in player.lines(),
                        "the choices listed")
        player.type(" up")
        player.enter("", until=ITEM_PROMPT)
        player.type("t\t")
        player.wait_for(lambda: player.lines()[-1:] != [] and any(
            l.endswith("pick Up: torch") for l in player.lines()),
            "the item's name completed")
        player.enter("")
        self.assertIn("You have picked up the torch.", player.text())


class EndingTest(unittest.TestCase):
    """However the game ends, the terminal and the console are as they
    were. (Wine cannot send Ctrl-Break nor close the window, and its console
    on a terminal takes no Ctrl-Z.) The probe
    reports the console's modes and code pages (set to 850,
    where the quote still shows as it should) before and after the game."""

    def probed(self, *args):
        # The probe starts the game as Windows does: by its Windows path.
        args = [windows_path(a) if a == GAME else a for a in args]
        player = Player(*args, program=PROBE)
        player.wait_for_text("probe before:")
        return player

    def assert_restored(self, player, status=None):
        self.assertEqual(player.ended(), 0)
        lines = player.lines()
        before = next(l for l in lines if l.startswith("probe before:"))
        after = next(l for l in lines if l.startswith("probe after:"))
        self.assertEqual(after.split(":")[1], before.split(":")[1])
        if status is not None:
            self.assertIn(f"probe: status {status}", lines)

    def test_quit(self):
        player = self.probed(GAME, "--seed", "1").past_the_pause()
        player.enter("s")
        player.enter("pick up", until=ITEM_PROMPT)
        player.enter("crumpled note")
        player.enter("show inventory")
        self.assertIn("It\u2019s something", player.text())
        player.type("quit\r")
        self.assert_restored(player, status=0)

    def test_ctrl_c(self):
        for past_pause in [False, True]:
            with self.subTest(past_pause=past_pause):
                player = self.probed(GAME)
                if past_pause:
                    player.past_the_pause()
                    player.type("lo")
                else:
                    player.wait_for_text(PAUSE)
                player.type(CTRL_C)
                self.assert_restored(player)

    def test_ctrl_c_leaves_the_terminal_sane(self):
        for past_pause in [False, True]:
            with self.subTest(past_pause=past_pause):
                player = Player()
                if past_pause:
                    player.past_the_pause()
                else:
                    player.wait_for_text(PAUSE)
                player.type(CTRL_C)
                player.child.expect(pexpect.EOF)
                self.assertTrue(player.terminal_is_sane())
                player.child.close()


if __name__ == "__main__":
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    WINE, GAME, PROBE = sys.argv[1:4]
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
