#!/usr/bin/env python3
"""The Windows edition on Wine's console as a player sees it. Wine backs the
console with the terminal it runs in: a pty runs the program (pexpect) and a
terminal emulator renders the screen (pyte). The pause, the characters, the
line's editing and history, Tab completion, word wrap, prompts in narrow
windows, the window's title, the hold at the end of a game in a console of
its own, the console and the terminal as they were however the game
ends, and the game kept when the console closes mid-game.

usage: console_test.py WINE GAME.exe SCRIPTED-GAME.exe CONSOLE-PROBE.exe
                       [unittest options]
"""
import getpass
import os
import shutil
import subprocess
import sys
import tempfile
import termios
import time
import unittest

# The harness the terminal's and the Windows edition's tests share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import wait_until

try:
    import pexpect
    from game_screen import GameScreen  # pexpect and pyte
except ImportError:
    print("skipped: needs Debian's python3-pexpect and python3-pyte")
    # Under CI a missing tool is a failure, never a silent skip.
    sys.exit(1 if os.environ.get("CI") else 77)

WINE = GAME = SCRIPTED = PROBE = None
PAUSE = "Press any key to continue . . ."
HOLD = "Press any key to close . . ."
PROMPT = "please enter a command:"
ITEM_PROMPT = "What Item would you like to pick Up:"
ANSWER_PROMPT = "What is Your Answer:"
ROOM = "Gloomy Entrance"
UNKNOWN = "I do not Know that command!!"
TITLE = "King's Dungeon"
LEFT, RIGHT, UP, DOWN = "\x1b[D", "\x1b[C", "\x1b[A", "\x1b[B"
HOME, END, DELETE, CTRL_LEFT = "\x1b[H", "\x1b[F", "\x1b[3~", "\x1b[1;5D"
BACKSPACE, CTRL_C = "\x7f", "\x03"
# The way to the Crimson Dragon, past a riddle and the Spectral Wraith.
TO_THE_DRAGON = ["e", "e", "echo", "n", "a", "e", "s", "darkness", "s", "e",
                 "river"]


def windows_path(path):
    """Wine's drive Z: is the root of the file system."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def waits_in_a_wine_wait(pid):
    """True when the Windows program `pid` waits for Wine's server to wake
    it: it reads from the pipe that only its own threads write to, which it
    does only when nothing it waits for (a key, here) has come."""
    try:
        with open(f"/proc/{pid}/syscall") as syscall:
            words = syscall.read().split()
        if len(words) < 2 or words[0] != "0":  # read()
            return False
        fds = f"/proc/{pid}/fd"
        pipe = os.readlink(f"{fds}/{int(words[1], 16)}")
        holders = [fd for fd in os.listdir(fds)
                   if os.readlink(f"{fds}/{fd}") == pipe]
    except OSError:
        return False
    return pipe.startswith("pipe:") and len(holders) == 2


def western_windows():
    """The environment in which Wine is a Western Windows (ANSI code page
    1252, OEM 437) while its terminal and command line are UTF-8: the
    locale en_US.UTF-8, made here once (LANG=C would garble the command
    line, C.UTF-8 makes the ANSI code page UTF-8)."""
    global WESTERN
    if WESTERN is None:
        folder = tempfile.mkdtemp(prefix="locales-")
        subprocess.run(["localedef", "-i", "en_US", "-f", "UTF-8",
                        os.path.join(folder, "en_US.UTF-8")], check=True,
                       timeout=120, stdout=subprocess.DEVNULL)
        WESTERN = {"LOCPATH": folder, "LANG": "en_US.UTF-8"}
    return WESTERN


WESTERN = None


class Player(GameScreen):
    """A program under Wine on a pseudo-terminal of the given size, its
    screen rendered. With `stdin`, a file for its standard input."""

    def __init__(self, *args, columns=60, rows=120, program=None,
                 stdin=None, env=None):
        env = dict(os.environ, TERM="xterm", WINEDEBUG="-all", **(env or {}))
        command = [WINE, program or GAME, *args]
        if stdin is not None:
            command = ["sh", "-c", 'exec "$@" <"$0"', stdin, *command]
        super().__init__(command, env, columns, rows)

    def count(self, words):
        return self.text().count(words)

    def wait_for(self, check, what, timeout=30):
        """Reads the program's output until check() holds, for at most
        `timeout` seconds."""
        self.shows(check, what, timeout)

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

    def enter_at_any_prompt(self, line):
        """Types a line and waits for the next prompt of any kind."""
        prompts = [PROMPT, ITEM_PROMPT, ANSWER_PROMPT]
        shown = sum(self.count(prompt) for prompt in prompts)
        self.type(line + "\r")
        self.wait_for(
            lambda: sum(self.count(prompt) for prompt in prompts) > shown,
            f"a prompt after {line!r}")

    def lines_with(self, start):
        return [l for l in self.lines() if l.startswith(start)]

    def prompt_line(self):
        return self.lines_with(PROMPT)[-1]

    def held(self, hold=HOLD):
        """Waits for the hold at the end (its last row: `hold`) and for the
        program to wait for a key there; then presses one and returns the
        exit status."""
        self.wait_for_text(hold)
        self.wait_for(lambda: waits_in_a_wine_wait(self.child.pid),
                      "the program waiting for a key")
        self.child.send("x")
        return self.ended()

    def quit(self):
        self.type("quit\r")
        return self.held()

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
                self.assertEqual(player.quit(), 0)

    def test_what_is_typed_after_the_key_reaches_the_prompt(self):
        player = Player("--seed", "1")
        player.wait_for_text(PAUSE)
        player.type("\rlook\r")  # a paste: Enter for the pause, then a command
        player.wait_for_text(PROMPT, 2)
        self.assertEqual(player.count(ROOM), 2)
        self.assertNotIn(UNKNOWN, player.text())
        self.assertEqual(player.quit(), 0)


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


class LineTest(unittest.TestCase):
    """The line as the game edits it: Tab anywhere in it, nothing where
    nothing is offered, and lines and prompts in narrow windows."""

    def test_tab_at_a_riddle_inserts_nothing(self):
        player = Player("--seed", "1").past_the_pause()
        player.enter("e")
        player.enter("e", until=ANSWER_PROMPT)
        player.type("ec\t" + "o" + LEFT + "\t" + "h")
        player.wait_for(lambda: player.lines_with(ANSWER_PROMPT)[-1:] == [
            ANSWER_PROMPT + " echo"], "'echo' typed with two Tabs in it")
        player.enter("")
        self.assertIn("Congatulations you have solved the riddle.",
                      player.text())

    def test_tab_in_the_middle_keeps_what_follows(self):
        player = Player().past_the_pause()
        player.type("sh inventory" + HOME + RIGHT * 2 + "\t")
        player.wait_for(
            lambda: player.prompt_line() == PROMPT + " show inventory",
            "'sh' completed before ' inventory'")
        player.type(END + CTRL_LEFT + "X" + HOME + DELETE)
        player.wait_for(
            lambda: player.prompt_line() == PROMPT + " how Xinventory",
            "the keys that move and erase")
        player.type("\x1b")  # Esc: the line is cleared
        player.wait_for(lambda: player.prompt_line() == PROMPT,
                        "the line cleared")
        player.enter("show inventory")
        self.assertIn("Your HP is 100.", player.text())

    def test_history_keeps_commands_and_item_names_apart(self):
        player = Player().past_the_pause()
        player.enter("pick up", until=ITEM_PROMPT)
        player.enter("torch")
        player.enter("look")
        player.type(UP + UP)
        player.wait_for(lambda: player.prompt_line() == PROMPT + " pick up",
                        "the command before the last recalled")
        player.type(DOWN + DOWN)
        player.wait_for(lambda: player.prompt_line() == PROMPT,
                        "back to the empty line")
        player.enter("drop", until="What Item would you like to drop:")
        player.type(UP + UP)
        player.wait_for(lambda: player.text().rstrip().endswith(
            "drop: torch"), "the only item name recalled")

    def test_prompts_and_lines_in_a_narrow_window(self):
        player = Player("--seed", "1", columns=20, rows=14)
        player.wait_for_text("continue . . .")
        player.type("x")
        player.wait_for_text("command:")
        player.enter("pick up", until="like to pick Up:")
        lines = player.lines()
        row = lines.index("please enter a")
        self.assertEqual(lines[row + 1:row + 5], [
            "command: pick up", "", "What Item would you",
            "like to pick Up:"], "prompts break at spaces")
        # A line longer than the window wraps and scrolls it, and goes.
        player.type("x" * 60)
        player.wait_for(lambda: player.lines()[-4:] == [
            "like to pick Up: xxx", "x" * 20, "x" * 20, "x" * 17],
            "a long line over four rows")
        player.type(BACKSPACE * 60 + "torch")
        player.wait_for(lambda: player.lines()[-4:] == [
            "like to pick Up: tor", "ch", "", ""], "the long line erased")
        # The window is full and scrolls: waits look at its last rows.
        player.type("\r")
        player.wait_for(lambda: player.lines()[-2:] == [
            "please enter a", "command:"], "the command prompt")
        self.assertIn("You have picked up", player.text())
        # A line that fills its last row: what follows starts right below.
        player.type("pick up\r")
        player.wait_for(lambda: player.lines()[-1] == "like to pick Up:",
                        "the item prompt")
        player.type("tor\r")
        player.wait_for(lambda: player.lines()[-2:] == [
            "please enter a", "command:"], "the command prompt")
        lines = player.lines()
        row = len(lines) - 1 - lines[::-1].index("like to pick Up: tor")
        self.assertEqual(lines[row + 1:row + 4],
                         ["", "Item is not found", "in this room!"])


class KeyPromptTest(unittest.TestCase):
    def test_the_pause_and_the_hold_break_at_whole_words(self):
        # One column is kept free of text: at 30 columns the pause's rows
        # are at most 29 wide, at 20 the hold's at most 19.
        player = Player("--seed", "1", columns=30, rows=40)
        player.wait_for_text(". . .")
        lines = player.lines()
        row = lines.index("Press any key to continue")
        self.assertEqual(lines[row + 1], ". . .")
        player.type("x")
        player.wait_for_text("command:")
        self.assertEqual(player.quit(), 0)
        # The hold, after a mistake on the command line.
        player = Player("extra", columns=20, rows=20)
        player.wait_for_text("close . . .")
        lines = player.lines()
        row = lines.index("close . . .")
        self.assertEqual(lines[row - 1], "Press any key to")
        self.assertEqual(player.held("close . . ."), 2)


class PasteTest(unittest.TestCase):
    def test_a_long_paste_is_shown_whole(self):
        """5,000 characters pasted at the command prompt: the line keeps
        4,096 of them and shows them all. How long that took is printed, a
        figure to read, not a check (read one event at a time, it took 45 s
        under Wine on the 2-core build machine)."""
        player = Player(columns=80, rows=120).past_the_pause()
        before = player.text().count("z")
        start = time.monotonic()
        player.type("z" * 5000)
        player.wait_for(lambda: player.text().count("z") - before >= 4096,
                        "the pasted line", timeout=120)
        print(f"\n  5,000 pasted characters shown in "
              f"{time.monotonic() - start:.1f} s", file=sys.stderr)
        self.assertEqual(player.text().count("z") - before, 4096)
        player.type("\x1b")
        player.wait_for(lambda: player.prompt_line() == PROMPT,
                        "the line cleared")
        player.enter("look")
        self.assertEqual(player.count(ROOM), 2)
        # Lines pasted at once: what is read beyond one line's Enter is
        # the next line's.
        prompts = player.count(PROMPT)
        player.type("look\rlook\r")
        player.wait_for_text(PROMPT, prompts + 2)
        self.assertEqual(player.count(ROOM), 4)
        self.assertNotIn(UNKNOWN, player.text())


class LongLineTest(unittest.TestCase):
    def test_a_line_longer_than_the_buffer_stays_in_sight(self):
        """Wine's console on a terminal has a buffer as tall as the window:
        80 by 25 is 2,000 cells, and a line of 2,500 characters scrolls its
        start (and the prompt) out of it."""
        player = Player(columns=80, rows=25).past_the_pause()
        player.type("z" * 2500)
        # The whole paste taken: its last row, and the program waiting for
        # more keys (a row of that length is also drawn on the way).
        player.wait_for(lambda: player.lines()[-1] == "z" * 44 and
                        waits_in_a_wine_wait(player.child.pid),
                        "the long line's last row")
        player.type("\x1b")  # Esc clears the line
        player.type("look")
        # (As the line is drawn, a read can end half way.)
        player.wait_for(lambda: "look" in player.lines() and
                        player.cursor() == (player.lines().index("look"), 4),
                        "the typed text where the cleared line begins, the "
                        "cursor after it")
        self.assertEqual(player.text().count("z"), 0, "the old line gone")
        prompts = player.count(PROMPT)
        player.type("\r")
        player.wait_for_text(PROMPT, prompts + 1)
        self.assertIn(ROOM, player.text())
        self.assertNotIn(UNKNOWN, player.text())

    def test_home_on_a_line_longer_than_the_buffer(self):
        # The cursor goes to the line's start, out of the buffer: the
        # line is drawn from the cursor's row, and what is typed there
        # shows.
        player = Player(columns=80, rows=25).past_the_pause()
        player.type("z" * 2500)
        # The whole paste taken: its last row, and the program waiting for
        # more keys (a row of that length is also drawn on the way).
        player.wait_for(lambda: player.lines()[-1] == "z" * 44 and
                        waits_in_a_wine_wait(player.child.pid),
                        "the long line's last row")
        player.type(HOME + "look")
        # The line is drawn again from its start, row by row, and then the
        # cursor is put after what is typed: a read can end half way.
        player.wait_for(lambda: player.lines()[0].startswith("lookzzz") and
                        player.cursor() == (0, 4),
                        "the text typed at the line's start, the cursor "
                        "after it")
        player.type(END + "!")
        player.wait_for(lambda: player.lines()[-1].endswith("z!"),
                        "the line's end again")


class TitleTest(unittest.TestCase):
    def test_the_games_name_while_it_runs(self):
        player = Player().past_the_pause()
        self.assertEqual(player.screen.title, TITLE)
        self.assertEqual(player.quit(), 0)


class HoldTest(unittest.TestCase):
    """A console window of the program's own closes as the program ends;
    Wine's console on a terminal is the program's own too. The game holds
    it at the end until a key comes, but never where input is no console
    (nor where a shell shares the console or after Ctrl-C: EndingTest)."""

    def test_keys_typed_ahead_do_not_close_the_window(self):
        player = Player("--seed", "1").past_the_pause()
        player.type("quit\r\r")
        self.assertEqual(player.held(), 0)
        lines = player.lines()
        self.assertEqual(lines[lines.index(PROMPT + " quit") + 1], HOLD)

    def test_after_defeat_and_victory(self):
        # The player always hits and the monsters always miss.
        with tempfile.NamedTemporaryFile("w", suffix=".rolls") as rolls:
            rolls.write("20 1 " * 7 + "20\n" + "20 1 " * 23 + "20\n")
            rolls.flush()
            cases = [
                ("defeat", GAME, ["--seed", "7"], "Game Over!!"),
                ("victory", SCRIPTED, [rolls.name],
                 "Congratulations you have defeated"),
            ]
            for ending, program, args, words in cases:
                with self.subTest(ending=ending):
                    # Tall enough for every prompt of the way to stay.
                    player = Player(*args, program=program,
                                    rows=400).past_the_pause()
                    for line in TO_THE_DRAGON:
                        player.enter_at_any_prompt(line)
                    player.type("a\r\r")  # an Enter too many in the fight
                    self.assertEqual(player.held(), 0)
                    self.assertIn(words, player.text())

    def test_after_a_mistake_on_the_command_line(self):
        # As when a file is dropped on the program.
        player = Player("Z:\\adventure.txt")
        player.wait_for_text("unexpected argument")
        self.assertEqual(player.held(), 2)

    def test_a_dropped_file_that_is_no_game_is_named_as_typed(self):
        # A name outside the ANSI code page, in an accented user folder.
        with tempfile.TemporaryDirectory() as home:
            os.mkdir(os.path.join(home, "Zo\u00eb"))
            path = os.path.join(home, "Zo\u00eb", "\u041f\u0440\u0438\u0432\u0435\u0442.txt")
            with open(path, "w") as file:
                file.write("north\nsouth\n")
            dropped = windows_path(path)
            player = Player(dropped, columns=100, env=western_windows())
            player.wait_for_text(HOLD)
            self.assertIn(f"kings-dungeon: '{dropped}' is not a kept game",
                          player.lines())
            self.assertEqual(player.held(), 2)

    def test_a_dropped_game_file_goes_on(self):
        with tempfile.TemporaryDirectory() as home:
            path = os.path.join(home, "Zo\u00eb's game.kdgame")
            with open(path, "wb") as file:
                file.write(b"kings-dungeon kept game 1\nseed 5\npick up\ntorch\n")
            player = Player(windows_path(path), env=western_windows())
            player.wait_for_text(ITEM_PROMPT + " torch")
            player.wait_for_text(PROMPT, 2)
            player.enter("show")
            self.assertIn("torch - This torch will light the way.", player.text())
            self.assertEqual(player.quit(), 0)
            with open(path, "rb") as file:
                self.assertEqual(file.read(), b"kings-dungeon kept game 1\n"
                                 b"seed 5\npick up\ntorch\n")

    def test_after_the_list_of_kept_games(self):
        # The other tests' games, or none.
        player = Player("--list-games", columns=100)
        player.wait_for_text(HOLD)
        first = player.lines()[0]
        self.assertTrue(first == "No kept games." or first.startswith("1  "), first)
        self.assertEqual(player.held(), 0)

    def test_after_the_usage_and_the_version(self):
        for option, words in [("/?", "Read more in README.txt"),
                              ("-?", "Read more in README.txt"),
                              ("--help", "Read more in README.txt"),
                              ("--version", "kings-dungeon ")]:
            with self.subTest(option=option):
                player = Player(option)
                player.wait_for_text(HOLD)
                self.assertIn(words, player.text())
                self.assertEqual(player.held(), 0)

    def test_never_where_input_is_a_file(self):
        # Commands saved by Notepad: every line ends in CR LF.
        with tempfile.NamedTemporaryFile("wb", suffix=".txt") as commands:
            commands.write(b"look\r\nquit\r\n")
            commands.flush()
            player = Player("--seed", "1", stdin=commands.name)
            self.assertEqual(player.ended(), 0)
        self.assertEqual(player.count(ROOM), 2)
        self.assertNotIn(UNKNOWN, player.text())
        self.assertNotIn(HOLD, player.text())


class EndingTest(unittest.TestCase):
    """However the game ends, the terminal and the console are as they
    were, the window's title included; where a shell shares the console,
    and after Ctrl-C, the game ends without holding it. (Wine cannot send
    Ctrl-Break nor close the window, and its console on a terminal takes no
    Ctrl-Z.) The probe reports the console's modes, code pages (set to
    850, where the quote still shows as it should) and title before and
    after the game."""

    def probed(self, *args):
        # The probe starts the game as Windows does: by its Windows path.
        args = [windows_path(a) if a == GAME else a for a in args]
        player = Player(*args, program=PROBE, columns=100)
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
        self.assertNotIn(HOLD, player.text())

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
                self.assertNotIn(HOLD, player.text())


class MixedSetUpTest(unittest.TestCase):
    """One standard stream Wine's console, the other a file."""

    def piped(self, commands):
        """What the game writes with both its standard streams files."""
        return subprocess.run([WINE, GAME], input=commands,
                              stdout=subprocess.PIPE, check=True, timeout=60,
                              env=dict(os.environ, WINEDEBUG="-all")).stdout

    def test_typed_on_the_console_written_to_a_file_the_bytes_of_a_pipe(self):
        # The console ends a typed line in CR LF, which is no part of it;
        # the file gets the game's bytes, never wrapped to the narrow window.
        with tempfile.TemporaryDirectory() as folder:
            written = os.path.join(folder, "written")

            def shows(text, times=1):
                def there():
                    with open(written, "rb") as file:
                        return file.read().count(text) >= times
                return there

            game = pexpect.spawn("sh", ["-c", 'exec "$@" >"$0"', written, WINE, GAME],
                                 env=dict(os.environ, TERM="xterm", WINEDEBUG="-all"),
                                 dimensions=(24, 20), timeout=30)
            self.addCleanup(game.close, force=True)
            for key, text, times in [("", PAUSE, 1), ("x", PROMPT, 1),
                                     ("look\r", PROMPT, 2), ("help\r", PROMPT, 3)]:
                game.send(key)
                wait_until(shows(text.encode(), times), repr(text))
                wait_until(lambda: waits_in_a_wine_wait(game.pid), "a wait for keys")
            game.send("q\r")
            game.expect(pexpect.EOF)
            with open(written, "rb") as file:
                got = file.read()
        piped = self.piped(b"look\nhelp\nq\n")
        # Through a pipe there is no pause, after the welcome's blank line.
        welcomed = piped.index(b"\n\n\n") + 2
        pause = PAUSE.encode() + b" \n"
        self.assertEqual(got, piped[:welcomed] + pause + piped[welcomed:])

    def test_read_from_a_file_shown_on_the_console_wrapped_to_its_window(self):
        commands = b"look\r\nhelp\r\nquit\r\n"
        words = set(self.piped(commands).split())
        with tempfile.NamedTemporaryFile("wb", suffix=".txt") as file:
            file.write(commands)
            file.flush()
            player = Player(stdin=file.name, columns=40)
            self.assertEqual(player.ended(), 0)
        # Broken at spaces short of the edge: no word split by the console.
        for row in player.lines():
            self.assertLess(len(row), 40, row)
            self.assertTrue(set(row.encode("cp1252").split()) <= words, row)
        self.assertEqual(player.count(ROOM), 2)
        self.assertNotIn(UNKNOWN, player.text())


class KeptGameTest(unittest.TestCase):
    """A game on the console is kept as it is played. Wine cannot close the
    window; the terminal its console stands on closing mid-game (SIGHUP,
    then SIGKILL) is the nearest it comes. The kept games are the test's
    own: its Wine prefix's."""

    def setUp(self):
        prefix = os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine"))
        folder = os.path.join(prefix, "drive_c", "users", getpass.getuser(),
                              "AppData", "Local", "King's Dungeon")
        shutil.rmtree(folder, ignore_errors=True)

    def test_the_console_closed_mid_game_then_continue(self):
        player = Player("--seed", "5").past_the_pause()
        player.enter("pick up", until=ITEM_PROMPT)
        player.enter("torch")
        player.child.close(force=True)
        player = Player("--continue")
        player.wait_for_text(ITEM_PROMPT + " torch")
        player.wait_for_text(PROMPT, 2)
        self.assertEqual(player.lines_with(PROMPT)[0], PROMPT + " pick up")
        self.assertNotIn(PAUSE, player.text())
        player.enter("show")
        self.assertIn("torch - This torch will light the way.", player.text())
        self.assertEqual(player.quit(), 0)
        # Ended its own way, and kept: its end shows again, and --undo goes
        # on before the quit.
        player = Player("--continue")
        player.wait_for_text("this game is over")
        self.assertEqual(player.held(), 0)
        player = Player("--undo")
        player.wait_for_text(PROMPT + " show")
        player.wait_for_text(PROMPT, 3)
        self.assertEqual(player.quit(), 0)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    WINE, GAME, SCRIPTED, PROBE = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1] + sys.argv[5:], verbosity=2)
