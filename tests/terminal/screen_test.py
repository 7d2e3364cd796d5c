#!/usr/bin/env python3
"""The game at a terminal as a player sees it: the line editor's keys, history
and Tab completion, word wrap to the window, and Ctrl-Z with `fg`. A pty runs
the real game (pexpect) and a terminal emulator renders the screen (pyte).
Every look at the screen waits, with a deadline, for what should be there.

usage: screen_test.py PATH-TO-kings-dungeon [unittest options]
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import unittest

# The harness the terminal's and the Windows edition's tests share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import (LONGEST_LINE, TIMEOUT, default_signals, wait_until,
                          waiting_for_input)

try:
    import pexpect
    from game_screen import GameScreen  # pexpect and pyte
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

UP, DOWN, LEFT, RIGHT = "\x1b[A", "\x1b[B", "\x1b[D", "\x1b[C"
HOME, END, DELETE, BACKSPACE = "\x1b[H", "\x1b[F", "\x1b[3~", "\x7f"
CTRL = {key: chr(ord(key) - ord("a") + 1) for key in "adeklsuwz"}
TAB = "\t"


COMMANDS = ["west", "north", "east", "south", "look", "pick up", "pick", "drop",
            "show inventory", "show", "use", "attack", "quit", "help"]


class Player(GameScreen):
    """The game on a pseudo-terminal of the given size, its screen rendered."""

    def __init__(self, columns=60, rows=30, command=None, environment=None):
        env = dict(os.environ, TERM="xterm", LC_ALL="C.UTF-8")
        env.update(environment or {})
        super().__init__(command or [GAME], env, columns, rows,
                         preexec_fn=default_signals)

    def past_the_pause(self):
        self.child.expect_exact(b". . .")  # the pause, however it is wrapped
        self.child.send("x")
        self.child.expect_exact(PROMPT)
        self.editing()
        return self

    def editing(self):
        """Waits until the line editor has the terminal. It switches it over
        as it draws the prompt; keys typed before would be echoed by the
        terminal's own line editing as well."""
        wait_until(lambda: not termios.tcgetattr(self.child.child_fd)[3] & termios.ICANON,
                   "the line editor has the terminal")

    def type(self, keys):
        self.child.send(keys)

    def settled(self):
        """Waits until the game has drawn all it will until the next key."""
        wait_until(lambda: waiting_for_input(self.child.pid), "the game waits")
        self.read_all()

    def enter(self, keys, until=PROMPT):
        """Types keys and Enter; returns what the game answered."""
        # What was read before is on the screen already; the answer comes after.
        self.child.buffer = self.child.buffer[:0]
        self.child.send(keys + "\r")
        self.child.expect_exact(until)
        self.editing()
        return self.child.before

    def close(self):
        # End the input (Ctrl-E, Ctrl-U: the whole line gone wherever the
        # cursor was; Ctrl-D) so the game ends as a player ends it, rather
        # than by a signal.
        if self.child.isalive():
            self.child.send("\x05\x15\x04")
            try:
                self.child.expect(pexpect.EOF, timeout=TIMEOUT)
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

    def test_what_was_typed_after_the_pauses_key_is_taken_as_typed(self):
        # A byte that is no character is dropped from it as from typing.
        p = self.play()
        p.child.expect_exact(b". . .")
        p.settled()
        p.type(b"x\xfflook\r")
        p.child.expect_exact(PROMPT)
        p.child.expect_exact(LOOKED)
        p.child.expect_exact(PROMPT)
        self.assertNotIn(UNKNOWN, p.child.before)

    def test_characters_of_several_bytes_however_they_arrive(self):
        p = self.play().past_the_pause()
        # An é in two pieces, a € and a dragon; then bytes that make no
        # character, dropped but for one that starts the next: a lead byte
        # before an x, a byte that leads nothing before a y, half a € before
        # an é.
        for keys in [b"\xc3", b"\xa9", b"\xe2\x82\xac", b"\xf0\x9f\x90\x89",
                     b"\xc3x", b"\xffy", b"\xe2\x82\xc3\xa9"]:
            p.type(keys)
            p.settled()
        p.shows_cursor_line("please enter a command: \u00e9\u20ac\U0001f409xy\u00e9")
        self.assertIn(UNKNOWN, p.enter(""))

    def test_a_full_line_takes_no_more_text_and_its_keys_still_work(self):
        # A screen that shows the whole line.
        p = self.play(columns=80, rows=60).past_the_pause()
        # A long paste, a piece at a time so that the screen keeps up.
        pasted = "x" * (LONGEST_LINE + 10)
        for start in range(0, len(pasted), 1024):
            p.type(pasted[start:start + 1024])
            p.settled()
        # Home moves the cursor once every character taken has been shown.
        p.type(HOME)
        p.shows(lambda: p.cursor_line().startswith("please enter a command: x")
                and p.screen.cursor.x == 24, "the cursor at the start of the line")
        self.assertEqual("".join(p.lines()).count("x"), LONGEST_LINE)
        # At the start of the full line "look" goes nowhere, and Ctrl-K then
        # leaves nothing of it: the line is the last "look" alone.
        answer = p.enter(HOME + "look" + CTRL["k"] + "look")
        self.assertIn(LOOKED, answer)
        self.assertNotIn(UNKNOWN, answer)

    def test_ctrl_l_shows_the_last_reply_then_the_prompt_and_the_line(self):
        # Ctrl-L clears the screen and shows again what the game showed since
        # it read the line on the row `since` (a command; at an item prompt
        # and a riddle's the command's prompt and line too), and the prompt,
        # wrapped as at first, with the line.
        for columns, commands, since in [
            (60, [("look", PROMPT)], "please enter a command: look"),
            (60, [("s", PROMPT), ("p", b"pick Up: ")], "please enter a command: s"),
            (60, [("E", PROMPT), ("e", b"Answer: ")], "please enter a command: E"),
            (20, [("look", b"command: ")], "command: look"),
            (36, [("look", PROMPT), ("p", b"Up: ")], "please enter a command: look"),
        ]:
            with self.subTest(columns=columns, commands=commands):
                p = self.play(columns=columns, rows=60)
                p.child.expect_exact(b". . .")
                p.type("x")
                p.child.expect_exact(b"command: ")
                p.editing()
                for command, prompt in commands:
                    p.enter(command, until=prompt)
                p.type("lo")
                p.shows(lambda: p.cursor_line().endswith(": lo"), "the line")
                lines, y = p.lines(), p.screen.cursor.y
                first = max(row for row in range(y) if lines[row] == since) + 1
                shown = lines[first:y + 1]
                self.assertGreater(len(shown), 2 if commands[-1][1] == PROMPT else 3)
                p.type(CTRL["l"])
                p.shows(lambda: p.lines()[:len(shown)] == shown
                        and not any(p.lines()[len(shown):])
                        and p.screen.cursor.y == len(shown) - 1,
                        "at the top: %r, and nothing below" % shown)
                p.enter("ok", until=b"command: ")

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
        p.shows_cursor_line("What Item would you like to drop: torch")
        p.type(UP + "!")  # no earlier item name: the line stays
        p.shows_cursor_line("What Item would you like to drop: torch!")
        p.enter(CTRL["u"])
        # A command repeated is recalled once: look, p, d.
        p.type(UP * 3 + "!")
        p.shows_cursor_line("please enter a command: look!")
        p.type(CTRL["u"])

    def test_answers_are_never_recalled(self):
        p = self.play().past_the_pause()
        p.enter("p", until=b"pick Up: ")  # nor item names at a riddle
        p.enter("torch")
        p.enter("e")
        p.enter("e", until=b"Answer: ")
        p.enter("wrong")
        p.enter("e", until=b"Answer: ")
        p.type(UP + "!")
        p.shows_cursor_line("What is Your Answer: !")
        self.assertIn(b"wrong answer", p.enter(CTRL["u"]))


class CompletionTest(LineEditorTestCase):
    def test_tab_completes_commands_and_items_at_hand(self):
        p = self.play().past_the_pause()
        self.assertIn(b"No enemies to attack here.", p.enter("att" + TAB))
        p.enter("p", until=b"pick Up: ")
        self.assertIn(b"You have picked up the torch.", p.enter("to" + TAB))
        p.enter("d", until=b"drop: ")
        self.assertIn(b"You have dropped the torch.", p.enter(TAB))

    def test_commands_complete_whatever_their_letter_case(self):
        p = self.play().past_the_pause()
        # Completed as far as every choice goes ("show" of "show" and "show
        # inventory"), or whole: nothing listed (the "!" is drawn after
        # whatever Tab drew).
        for typed, completed in [("Att", "attack"), ("SH", "show"), ("lO", "look"),
                                 ("attack", "attack")]:
            with self.subTest(typed):
                p.type(typed + TAB + "!")
                p.shows_cursor_line("please enter a command: " + completed + "!")
                self.assertEqual(p.lines()[p.screen.cursor.y - 1], "")
                p.type(CTRL["u"])
        p.type("S" + TAB)  # several fit: listed, in small letters
        p.shows(lambda: "south           show inventory  show" in p.lines(),
                "the commands that start with s")
        p.shows_cursor_line("please enter a command: s")

    def test_ambiguous_prefixes_list_the_choices(self):
        p = self.play().past_the_pause()
        for typed, listing in [
            ("s", "south           show inventory  show"),
            ("pick", "pick up  pick"),
        ]:
            with self.subTest(typed):
                p.type(typed + TAB)
                p.shows(lambda: p.lines()[p.screen.cursor.y - 1] == listing,
                        "the list above the line")
                p.shows_cursor_line("please enter a command: " + typed)
                p.type(CTRL["u"])

    def test_the_use_prompt_offers_only_what_can_be_used(self):
        p = self.play().past_the_pause()
        p.enter("p", until=b"pick Up: ")
        p.enter("torch")
        p.enter("s")
        p.enter("p", until=b"pick Up: ")
        p.enter("crumpled note")
        p.enter("u", until=b"use: ")
        p.type(TAB)  # torch and notes cannot be used: only nothing is left
        p.shows_cursor_line("Which item would you like to use:")
        p.type("!" + BACKSPACE + TAB)
        p.shows_cursor_line("Which item would you like to use:")
        p.enter(CTRL["u"])
        p.enter("p", until=b"pick Up: ")
        p.enter("health potion")
        p.enter("u", until=b"use: ")
        p.type(TAB)
        p.shows_cursor_line("Which item would you like to use: health potion")
        self.assertIn(b"Health Potion has been used", p.enter(""))

    def test_the_riddle_prompt_completes_nothing(self):
        p = self.play().past_the_pause()
        p.enter("e")
        p.enter("e", until=b"Answer: ")
        p.type("ec" + TAB + TAB)
        self.assertIn(b"solved the riddle", p.enter("ho"))


class NarrowWindowTest(LineEditorTestCase):
    """Tab's list where the prompt and the line take more than one row."""

    def test_every_choice_shows_and_the_line_is_drawn_once_below(self):
        for columns in [36, 24, 20]:
            with self.subTest(columns=columns):
                p = self.play(columns=columns, rows=40)
                p.child.expect_exact(b". . .")
                p.type("x")
                self.reach(p, "please enter a command:")
                p.type(TAB)  # an empty command line
                p.shows(lambda: self.listed(p, COMMANDS, "please enter a command:"),
                        "every command between the prompt and the prompt again")
                p.type("s\r")
                self.reach(p, "please enter a command:", after="Abandoned Camp")
                p.type("p\r")
                self.reach(p, "What Item would you like to pick Up:")
                p.type(TAB)
                p.shows(lambda: self.listed(p, ["health potion", "crumpled note"],
                                            "What Item would you like to pick Up:"),
                        "both items between the prompt and the prompt again")
                p.type("\r")

    def test_the_list_goes_below_a_line_of_several_rows(self):
        # Ten columns: the prompt ends in "command: ", and Tab is pressed
        # after the "s" that fills its row, with three rows of the line below.
        p = self.play(columns=10, rows=40)
        p.child.expect_exact(b". . .")
        p.type("x")
        self.reach(p, "please enter a command:")
        p.type("s" + "x" * 25 + HOME + RIGHT + TAB)
        rows = ["command: s", "x" * 10, "x" * 10, "x" * 5]
        choices = sorted("south show inventory show".split())

        def drawn():
            """Upwards from the cursor: the line drawn afresh with its prompt,
            the choices, and right above them the line as it was."""
            lines, y = p.lines(), p.screen.cursor.y
            again = y - 1
            if (p.screen.cursor.x != 0 or lines[again:again + 4] != rows
                    or any(lines[again + 4:])
                    or lines[again - 2:again] != ["please", "enter a"]):
                return False
            top = again - 2
            while top > 0 and lines[top - 1] not in ("", rows[-1]):
                top -= 1
            listed = sorted(" ".join(lines[top:again - 2]).split())
            return listed == choices and lines[top - 4:top] == rows
        p.shows(drawn, "the choices between the line and the line again")

    def reach(self, p, prompt, after=""):
        """Waits for the prompt at the cursor, wrapped at spaces: its rows
        hold whole words of it (spaces are left out of the comparison of the
        text: a row may end in one)."""
        def there():
            y = p.screen.cursor.y
            for first in range(y, max(-1, y - 3), -1):
                rows = p.lines()[first:y + 1]
                if "".join(rows).replace(" ", "") == prompt.replace(" ", ""):
                    words = " ".join(rows).split()
                    return (all(word in prompt.split() for word in words)
                            and after in "\n".join(p.lines()))
            return False
        p.shows(there, repr(prompt) + " in whole words")
        p.editing()

    def listed(self, p, choices, prompt):
        """Upwards from the cursor: the whole prompt drawn once (in one to
        three rows), above it the list of the choices, each once, and above
        that the prompt the player pressed Tab at."""
        lines, y = p.lines(), p.screen.cursor.y
        squeezed = prompt.replace(" ", "")

        def rows(first, last):
            return "".join(lines[first:last]).replace(" ", "")

        def choices_in(line):
            return [word for word in re.split(r"\s{2,}", line) if word in choices]

        for prompt_rows in (1, 2, 3):
            below = y - prompt_rows + 1
            if rows(below, y + 1) != squeezed or rows(y + 1, len(lines)):
                continue
            top = below
            while top > 0 and choices_in(lines[top - 1]):
                top -= 1
            listed = [word for line in lines[top:below] for word in choices_in(line)]
            if sorted(listed) == sorted(choices) and rows(max(0, top - 3), top).endswith(squeezed):
                return True
        return False


class WordWrapTest(LineEditorTestCase):
    # What is typed, and the prompt that follows it.
    COMMANDS = [("look", PROMPT), ("help", PROMPT), ("e", PROMPT),
                ("e", b"Answer: "), ("echo", PROMPT), ("s", PROMPT), ("n", PROMPT),
                ("n", PROMPT), ("p", b"pick Up: ")]

    def words_of_the_game(self):
        typed = [command for command, _ in self.COMMANDS] + ["x"]
        piped = subprocess.run([GAME], input="\n".join(typed).encode(),
                               stdout=subprocess.PIPE, check=True,
                               timeout=TIMEOUT).stdout
        return set(piped.split()) | set(PAUSE.split()) | set(t.encode() for t in typed)

    def assert_wrapped(self, transcript, columns, words):
        # Leave out the line editor's cursor moves: escape sequences, and the
        # backspaces and bells it redraws a line with.
        # A carriage return starts a row again; spaces past its end, as the
        # line editor writes one to move on from a full row, show nothing.
        text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|[\x07\x08]", b"", transcript)
        for line in re.split(rb"\r\n|\r", text):
            self.assertLessEqual(len(line.rstrip(b" ")), columns, line)
            for word in line.split():
                self.assertTrue(word in words, b"a split word in: " + line)

    def test_a_resize_draws_the_line_where_it_belongs(self):
        p = self.play(columns=20, rows=40)
        p.child.expect_exact(b". . .")
        p.type("x")
        p.child.expect_exact(b"command: ")
        p.editing()
        p.type(TAB)  # the commands listed, one a row, the last "help"
        typed = "look look look look look look"
        p.type(typed)
        # The whole line echoed at the old width, in two rows, before the
        # window changes: rows drawn for 20 columns that the screen took only
        # after it had changed would be laid out there at 80, which the game
        # cannot know (the same chance a terminal resized by hand takes with
        # output under way). The game may seem settled before the keys have
        # even reached it.
        p.shows(lambda: p.lines()[p.screen.cursor.y - 1:p.screen.cursor.y + 1]
                == ["command: look look l", "ook look look look"]
                and p.screen.cursor.x == 18, "the whole line at 20 columns")
        p.resize(40, 80)
        p.shows(lambda: p.cursor_line() == "please enter a command: " + typed
                and p.lines()[p.screen.cursor.y - 1] == "help"
                and not any(p.lines()[p.screen.cursor.y + 1:]),
                "the line, laid out anew, right below the list")
        self.assertIn(LOOKED, p.enter(CTRL["u"] + "look"))

    def test_a_burst_of_resizes_keeps_what_was_typed(self):
        p = self.play(columns=60).past_the_pause()
        for round in range(40):
            p.resize(30, 20 + round % 3 * 30)
            p.type(["l", "o", TAB, "x", BACKSPACE, "y", BACKSPACE, ""][round % 8])
            if round % 8 == 7:
                p.shows(lambda: p.cursor_line().endswith(": look"), "the line")
                p.type(CTRL["u"])
        p.resize(30, 60)
        p.settled()
        # The last resize may be drawn after the game seemed settled, prompt
        # and all: the answer is told by the room's name, not by a prompt.
        p.child.buffer = p.child.buffer[:0]
        p.type("look\r")
        p.child.expect_exact(LOOKED)

    def test_no_word_is_split_across_lines_and_resizes_are_followed(self):
        words = self.words_of_the_game()
        p = self.play(columns=60).past_the_pause()
        for command, prompt in self.COMMANDS:
            p.enter(command, until=prompt)
        self.assert_wrapped(p.transcript, 60, words)

        start = len(p.transcript)
        p.child.setwinsize(30, 41)
        p.enter("look")
        p.enter("help")
        self.assert_wrapped(p.transcript[start:], 41, words)


class TerminalTypeTest(LineEditorTestCase):
    # xterm, but for one thing it cannot do, as terminfo describes it.
    LACKING = {"xterm-no-ed": "ed", "xterm-no-cuu1": "cuu1"}

    def terminfo(self):
        if shutil.which("tic") is None:
            self.skipTest("no tic (ncurses-bin) to describe a terminal with")
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        source = os.path.join(folder.name, "source")
        with open(source, "w") as file:
            for name, capability in self.LACKING.items():
                file.write("%s|xterm without %s,\n\t%s@, use=xterm,\n"
                           % (name, capability, capability))
        subprocess.run(["tic", "-o", folder.name, source], check=True,
                       timeout=TIMEOUT)
        return folder.name

    def test_a_resize_draws_the_line_below_where_it_cannot_be_cleared(self):
        # Without a way to clear to the end of the screen, or to move up a
        # row, the prompt laid out anew and the line go below the old ones.
        terminfo = self.terminfo()
        for term in self.LACKING:
            with self.subTest(term):
                p = self.play(environment={"TERM": term, "TERMINFO": terminfo})
                p.past_the_pause()
                p.type("look")
                p.shows_cursor_line("please enter a command: look")
                row = p.screen.cursor.y
                p.resize(30, 40)
                p.shows(lambda: p.screen.cursor.y == row + 1
                        and p.lines()[row:row + 2] == ["please enter a command: look"] * 2,
                        "the line again, below it")
                self.assertIn(LOOKED, p.enter(""))


class ShellTest(LineEditorTestCase):
    """The game run from an interactive bash (no start-up files), ended by a
    signal at a prompt: the shell's prompt right below the game's line."""

    def game_pid(self, shell):
        def child():
            path = "/proc/%d/task/%d/children" % (shell, shell)
            with open(path) as children:
                pids = children.read().split()
            return int(pids[0]) if pids else None
        wait_until(lambda: child() is not None, "the game has started")
        return child()

    def test_after_a_signal_the_shells_prompt_follows_the_games_line(self):
        line = "please enter a command: half a comm"
        for name, send, below in [
            # bash ends the line itself after Ctrl-C, as after `cat`.
            ("Ctrl-C", lambda p, game: p.type("\x03"), ["$"]),
            # Its notice of the others goes where the cursor is.
            ("Ctrl-\\", lambda p, game: p.type("\x1c"), ["Quit", "$"]),
            ("SIGTERM", lambda p, game: os.kill(game, signal.SIGTERM),
             ["Terminated", "$"]),
        ]:
            with self.subTest(name):
                folder = tempfile.TemporaryDirectory()
                self.addCleanup(folder.cleanup)
                p = self.play(command=["bash", "--norc", "--noprofile", "-i"])
                p.child.setecho(False)
                # No core left behind by Ctrl-\, no history written.
                p.type("PS1='$ '; HISTFILE=; ulimit -c 0; cd '%s'\r" % folder.name)
                p.shows(lambda: p.cursor_line() == "$", "the shell's prompt")
                p.type("'%s'\r" % GAME)
                game = self.game_pid(p.child.pid)
                p.shows(lambda: p.cursor_line() == "Press any key to continue . . .",
                        "the pause")
                wait_until(lambda: waiting_for_input(game), "the pause waits")
                p.type("x")
                p.shows(lambda: p.cursor_line() == "please enter a command:", "a prompt")
                wait_until(lambda: waiting_for_input(game), "the prompt waits")
                p.type("half a comm")
                p.shows(lambda: p.cursor_line() == line, "the line")
                row = p.screen.cursor.y
                send(p, game)
                p.shows(lambda: p.lines()[row:row + 1 + len(below)] == [line] + below
                        and p.screen.cursor.y == row + len(below),
                        "the line, then %r" % below)
                p.type("exit\r")


class JobControlTest(LineEditorTestCase):
    """Ctrl-Z under a parent that, unlike a shell, leaves the terminal alone."""

    def report(self):
        if not os.path.exists(self.report_path):
            return []
        with open(self.report_path) as lines:
            return [line.split(" ", 1) for line in lines.read().splitlines()]

    def wait_for(self, kind, count):
        def seen():
            return [value for what, value in self.report() if what == kind]
        wait_until(lambda: len(seen()) >= count, "a %s report" % kind)
        return seen()[count - 1]

    def shows_after_stops(self, p, stops, line):
        """The line drawn again below the parent's notice of the last stop
        (earlier notices may have scrolled away)."""
        p.shows(lambda: p.transcript.count(b"[stopped]") == stops
                and p.cursor_line() == line
                and p.screen.cursor.y > max(y for y, text in enumerate(p.lines())
                                            if text == "[stopped]"),
                "%r after stop %d" % (line, stops))

    def test_ctrl_z_stops_with_the_players_terminal_and_fg_goes_on(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.report_path = os.path.join(folder.name, "report")
        p = self.play(command=[sys.executable, os.path.join(HERE, "foreground.py"),
                               self.report_path, GAME])
        before = self.wait_for("start", 1)
        game = int(self.wait_for("pid", 1))

        def stop_and_go_on(stops, line):
            """Ctrl-Z with the player's terminal, then `fg`: `line` again."""
            p.type(CTRL["z"])
            self.assertEqual(self.wait_for("stopped", stops), before)
            os.kill(game, signal.SIGCONT)
            self.shows_after_stops(p, stops, line)

        # At the pause: after `fg` its prompt is there again, taking one key.
        p.child.expect_exact(PAUSE)
        stop_and_go_on(1, "Press any key to continue . . .")
        p.type("x")
        p.child.expect_exact(PROMPT)
        p.editing()

        # At the command prompt, halfway through a line: after `fg` the keys
        # edit the line on the screen again, before Enter.
        p.type("lok")
        p.child.expect_exact("lok")
        stop_and_go_on(2, "please enter a command: lok")
        p.type(LEFT + "o")
        p.shows_cursor_line("please enter a command: look")
        self.assertIn(LOOKED, p.enter(""))
        p.type("at")
        p.child.expect_exact("at")
        stop_and_go_on(3, "please enter a command: at")
        p.type(TAB)
        p.shows_cursor_line("please enter a command: attack")
        p.type(CTRL["u"] + UP)
        p.shows_cursor_line("please enter a command: look")
        self.assertIn(LOOKED, p.enter(""))

        p.type("q\r")
        self.assertEqual(self.wait_for("ended", 1), "0 " + before)


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    unittest.main()
