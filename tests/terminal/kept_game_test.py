#!/usr/bin/env python3
"""Games kept as they are played at a terminal: a window closed, Ctrl-C or a
signal loses nothing, --continue shows the story as it stood and goes on,
--undo takes back the last command, a game in play in another window is left
alone, and a kept file that cannot be read, or a folder that cannot be
written, never stops a game. The real game on a pty (pexpect), its screen
rendered (pyte); each test has a state folder of its own.

usage: kept_game_test.py PATH-TO-kings-dungeon [unittest options]
"""
import glob
import os
import pwd
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

# The harness the terminal's and the Windows edition's tests share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import (LONGEST_LINE, MOST_RECALLED, TIMEOUT, default_signals,
                          wait_until, waiting_for_input)

try:
    import pexpect
    from game_screen import GameScreen  # pexpect and pyte
except ImportError:
    print("skipped: needs Debian's python3-pexpect and python3-pyte")
    sys.exit(1 if os.environ.get("CI") else 77)

GAME = None
SESSIONS = None
PAUSE = b"Press any key to continue . . . "
PROMPT = b"please enter a command: "
ITEM = b"pick Up: "
ANSWER = b"What is Your Answer: "
WELCOME = b"Welcome Adventurer!!"
TORCH = b"torch - This torch will light the way."
WRONG = b"Sorry that is the wrong answer"
SOLVED = b"Congatulations you have solved the riddle."
HEAD = b"kings-dungeon kept game 1\nseed 5\n"


def environ(base, changes):
    """`base` with `changes` made: a variable set to None is unset."""
    env = dict(base)
    for name, value in (changes or {}).items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


class Game(GameScreen):
    """The game on a pseudo-terminal, with the state folder `state`."""

    def __init__(self, state, *arguments, limit_file_size=None, columns=80,
                 environment=None):
        env = environ(dict(os.environ, TERM="xterm", LC_ALL="C.UTF-8",
                           XDG_STATE_HOME=state), environment)

        def set_up():
            default_signals()
            if limit_file_size is not None:
                # A file grows no larger, as on a full disk; the write fails
                # instead of ending the game.
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE,
                                   (limit_file_size, limit_file_size))

        # Started in the state folder: a relative path names nothing
        # elsewhere.
        super().__init__([GAME, *arguments], env, columns, 200, cwd=state,
                         preexec_fn=set_up)

    def past_the_pause(self):
        self.child.expect_exact(PAUSE)
        self.child.send("x")
        self.child.expect_exact(PROMPT)
        return self

    def settled(self):
        wait_until(lambda: waiting_for_input(self.child.pid), "the game waits")

    def enter(self, line, until=PROMPT):
        self.settled()
        self.child.send(line + "\r")
        self.child.expect_exact(until)
        return self.child.before


class KeptGameTest(unittest.TestCase):
    def setUp(self):
        self.state = tempfile.mkdtemp(prefix="kept-game-test-")
        self.addCleanup(shutil.rmtree, self.state, True)
        self.folder = os.path.join(self.state, "kings-dungeon")

    def play(self, *arguments, **kwargs):
        game = Game(self.state, *arguments, **kwargs)
        self.addCleanup(game.child.close, True)
        return game

    def run_game(self, *arguments, stdin=subprocess.DEVNULL, environment=None,
                 user=None, closed_stdin=False):
        """The game with its standard streams not on a terminal (as `user`,
        a uid, if given; with no standard input at all if asked)."""
        return subprocess.run(
            [GAME, *arguments], stdin=stdin, capture_output=True,
            timeout=TIMEOUT, user=user, cwd=self.state,
            preexec_fn=(lambda: os.close(0)) if closed_stdin else None,
            env=environ(dict(os.environ, XDG_STATE_HOME=self.state), environment))

    def write_game(self, name, content, folder=None):
        """A file in the state folder, as if kept there."""
        folder = folder or self.folder
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        with open(path, "wb") as file:
            file.write(content)
        return path

    def kept(self, ending=".game"):
        return sorted(glob.glob(os.path.join(self.folder, "*" + ending)))

    def kept_bytes(self):
        (path,) = self.kept()
        with open(path, "rb") as file:
            return file.read()

    def torch_picked_up(self):
        game = self.play("--seed=5").past_the_pause()
        game.enter("pick up", until=ITEM)
        game.enter("torch")
        game.settled()
        self.assertEqual(self.kept_bytes(), HEAD + b"pick up\ntorch\n")
        return game

    def test_a_game_ended_by_a_signal_goes_on_as_it_stood(self):
        for name, end, status in [
            ("window closed", lambda g: g.child.kill(signal.SIGHUP), -signal.SIGHUP),
            ("Ctrl-C", lambda g: g.child.send("\x03"), -signal.SIGINT),
            ("SIGTERM", lambda g: g.child.kill(signal.SIGTERM), -signal.SIGTERM),
        ]:
            with self.subTest(name):
                game = self.torch_picked_up()
                end(game)
                self.assertEqual(game.ended(), status)
                game = self.play("--continue")
                game.child.expect_exact(PROMPT + b"pick up\r\n")
                game.child.expect_exact(ITEM + b"torch\r\n")
                game.child.expect_exact(PROMPT)
                self.assertIn(TORCH, game.enter("show"))
                story = game.transcript
                self.assertTrue(story.startswith(WELCOME), story)
                self.assertNotIn(PAUSE, story)
                self.assertEqual(self.kept_bytes(),
                                 HEAD + b"pick up\ntorch\nshow\n")
                # Ended its own way, and kept all the same.
                game.enter("quit", until=pexpect.EOF)
                self.assertEqual(game.ended(), 0)
                self.assertEqual(self.kept_bytes(),
                                 HEAD + b"pick up\ntorch\nshow\nquit\n")
                os.remove(self.kept()[0])

    def test_a_game_seeded_by_the_clock_goes_on(self):
        # Its seed is the second it started: ten digits.
        before = int(time.time())
        game = self.play().past_the_pause()
        game.enter("look")
        after = int(time.time())
        seed = self.kept_bytes().split(b"\n")[1]
        self.assertRegex(seed, rb"^seed \d{10}$")
        self.assertTrue(before <= int(seed[5:]) <= after, seed)
        game.child.kill(signal.SIGHUP)
        game.ended()
        game = self.play("--continue")
        game.child.expect_exact(PROMPT + b"look\r\n")
        game.child.expect_exact(PROMPT)
        self.assertEqual(self.kept_bytes().split(b"\n")[1], seed)

    def test_the_story_shows_as_it_stood(self):
        game = self.torch_picked_up()
        game.enter("look")
        before = game.text()
        game.child.kill(signal.SIGHUP)
        game.ended()
        game = self.play("--continue")
        game.child.expect_exact(PROMPT + b"look\r\n")
        game.child.expect_exact(PROMPT)
        game.settled()
        # The pause's line alone is not there again.
        self.assertEqual(game.text().rstrip("\n"),
                         before.replace(PAUSE.decode().rstrip() + "\n", "", 1)
                         .rstrip("\n"))

    def test_kept_lines_shown_again_wrap_as_the_game_text_does(self):
        game = self.play("--seed=5", columns=40).past_the_pause()
        game.enter("pick up", until=ITEM)
        game.enter("torch")
        game.child.kill(signal.SIGHUP)
        game.ended()
        game = self.play("--continue", columns=40)
        # The item's prompt, the kept line after it, then the next prompt.
        game.child.expect_exact(b"pick Up:")
        game.child.expect_exact(b"torch\r\n")
        game.child.expect_exact(PROMPT)
        game.settled()
        rows = game.text().splitlines()
        asked = rows.index("What Item would you like to pick Up:")
        self.assertEqual(rows[asked + 1], "torch")

    def test_kept_lines_are_recalled_as_if_typed(self):
        game = self.torch_picked_up()
        game.enter("look")
        game.child.kill(signal.SIGHUP)
        game.ended()
        game = self.play("--continue")
        game.child.expect_exact(PROMPT + b"look\r\n")
        game.child.expect_exact(PROMPT)
        game.settled()
        game.child.send("\x1b[A")
        game.shows_cursor_line("please enter a command: look")
        game.child.send("\x1b[A")
        game.shows_cursor_line("please enter a command: pick up")
        game.child.send("\x15p\r")
        game.child.expect_exact(ITEM)
        game.settled()
        game.child.send("\x1b[A")
        game.shows_cursor_line("What Item would you like to pick Up: torch")

    def test_a_game_that_ended_stays_kept_its_end_shown_and_taken_back(self):
        defeat = os.path.join(SESSIONS, "seeded_defeat_7.in")
        with open(defeat, "rb") as file:
            lost = file.read().decode().splitlines()
        for name, seed, lines, end in [
            ("quit", 5, ["look", "quit"], None),
            ("defeat", 7, lost, None),
            ("end of input", 5, ["look"], "\x04"),
        ]:
            with self.subTest(name):
                game = self.play("--seed=%d" % seed).past_the_pause()
                for line in lines:
                    game.settled()
                    game.child.send(line + "\r")
                if end is not None:
                    game.settled()
                    game.child.send(end)
                game.child.expect(pexpect.EOF)
                self.assertEqual(game.ended(), 0)
                story = game.text()
                head = b"kings-dungeon kept game 1\nseed %d\n" % seed
                kept = head + b"".join(line.encode() + b"\n" for line in lines)
                self.assertEqual(self.kept_bytes(), kept)
                again = self.play("--continue")
                if end is None:
                    # Its end again, and a word that it is over.
                    self.assertEqual(again.ended(), 0)
                    self.assertIn(b"kings-dungeon: this game is over; --undo "
                                  b"goes on before its last move\r\n",
                                  again.transcript)
                    self.assertEqual(
                        again.text().replace(PAUSE.decode().rstrip() + "\n", "", 1)
                        .split("kings-dungeon: this game is over")[0].rstrip(),
                        story.replace(PAUSE.decode().rstrip() + "\n", "", 1).rstrip())
                    self.assertEqual(self.kept_bytes(), kept)
                    # --undo goes on before the last command.
                    again = self.play("--undo")
                    again.child.expect_exact(b": " + lines[-2].encode() + b"\r\n")
                    again.child.expect_exact(PROMPT)
                    again.settled()
                    self.assertEqual(self.kept_bytes(), kept[:-len(lines[-1]) - 1])
                else:
                    # End of input is no end of the game: it goes on.
                    again.child.expect_exact(PROMPT + b"look\r\n")
                    again.child.expect_exact(PROMPT)
                    again.settled()
                again.child.kill(signal.SIGHUP)
                again.ended()
                for path in self.kept():
                    os.remove(path)

    def test_the_list_tells_games_apart(self):
        first = self.play("--seed=1234567890").past_the_pause()
        first.enter("e")
        first.enter("look")
        first.enter("quit", until=pexpect.EOF)
        first.ended()
        second = self.play("--seed=0").past_the_pause()
        second.enter("n")
        second.child.kill(signal.SIGHUP)
        second.ended()
        listed = self.run_game("--list-games").stdout.decode()
        self.assertRegex(listed,
                         r"^1  \d{4}-\d\d-\d\d \d\d:\d\d  seed 0  1 move  "
                         r"Armory of the Fallen\n"
                         r"2  \d{4}-\d\d-\d\d \d\d:\d\d  seed 1234567890  3 moves  "
                         r"Endless Hallway  \(ended\)\n$")

    def test_a_story_as_its_screen_showed_it_and_the_game_as_a_file(self):
        game = self.torch_picked_up()
        game.enter("e")
        game.enter("quit", until=pexpect.EOF)
        game.ended()
        kept = self.kept_bytes()
        # The game's own output with the pause's line and each typed line
        # after its prompt; through pipes, in the locale's characters, and
        # the seed on standard error.
        lines = [b"pick up", b"torch", b"e", b"quit"]
        piped = subprocess.run([GAME, "--seed=5"], input=b"\n".join(lines) + b"\n",
                               capture_output=True, timeout=TIMEOUT).stdout
        told = self.run_game("--story")
        self.assertEqual(told.returncode, 0)
        shown = told.stdout
        self.assertEqual(shown.count(PAUSE + b"\n"), 1)
        untold = shown.replace(PAUSE + b"\n", b"")
        for prompt, line in zip([PROMPT, ITEM, PROMPT, PROMPT], lines):
            self.assertIn(prompt + line + b"\n", untold)
            untold = untold.replace(prompt + line + b"\n", prompt, 1)
        self.assertEqual(untold, piped)
        self.assertEqual(told.stderr, b"kings-dungeon: the story of seed 5, "
                         b"3 moves, ended\n")
        exported = self.run_game("--export", "-")
        self.assertEqual((exported.returncode, exported.stdout), (0, kept))
        path = os.path.join(self.state, "five.kdgame")
        self.assertEqual(self.run_game("--export=1", path).returncode, 0)
        with open(path, "rb") as file:
            self.assertEqual(file.read(), kept)
        self.assertEqual(self.run_game("--story=" + path).stdout, shown)
        # Taken back from the file: it goes on as a kept game of this
        # machine, and the file is left as it was.
        game = self.play("--undo=" + path)
        game.child.expect_exact(PROMPT + b"e\r\n")
        game.child.expect_exact(PROMPT)
        game.settled()
        self.assertEqual(len(self.kept()), 2)
        game.enter("s")
        game.child.kill(signal.SIGHUP)
        game.ended()
        with open(path, "rb") as file:
            self.assertEqual(file.read(), kept)
        newest = self.run_game("--export", "-").stdout
        self.assertEqual(newest, HEAD + b"pick up\ntorch\ne\ns\n")

    def test_bad_game_files_change_nothing(self):
        game = self.torch_picked_up()
        game.child.kill(signal.SIGHUP)
        game.ended()
        before = {path: open(path, "rb").read() for path in self.kept()}
        huge = os.path.join(self.state, "huge.kdgame")
        with open(huge, "wb") as file:
            file.write(HEAD)
            file.truncate(64 * 1024 * 1024 + 1)
        locked = os.path.join(self.state, "locked.kdgame")
        with open(locked, "wb") as file:
            file.write(HEAD)
        os.chmod(locked, 0)
        files = {
            "not a game file": (b"north\nsouth\n", b"is not a kept game"),
            "cut short": (HEAD + b"pick up\ntor", b"was cut short"),
            "garbage": (b"\x00\xff\xfe\n\x01", b"is not a kept game"),
            "an unknown version": (b"kings-dungeon kept game 3\nseed 5\n",
                                   b"was kept by a newer version of the game"),
            "past its end": (HEAD + b"quit\nlook\n", b"ends before its last line"),
        }
        for name, (content, why) in files.items():
            path = os.path.join(self.state, name.replace(" ", "-") + ".kdgame")
            with open(path, "wb") as file:
                file.write(content)
            files[name] = (path, b"'" + path.encode() + b"' " + why)
        files["huge"] = (huge, b"cannot read '" + huge.encode() +
                         b"': the file is too large")
        files["without permission to read"] = (
            locked, b"cannot read '" + locked.encode() + b"': Permission denied")
        for name, (path, message) in files.items():
            for option in ("--continue=", "--undo=", "--story=", "--export="):
                with self.subTest(name, option=option):
                    arguments = [option + path] + (["-"] if option == "--export=" else [])
                    if name == "without permission to read" and os.geteuid() == 0:
                        # Root reads anything: the game runs as nobody here.
                        arguments = ["setpriv", "--reuid=65534", "--regid=65534",
                                     "--clear-groups", GAME] + arguments
                        result = subprocess.run(arguments, stdin=subprocess.DEVNULL,
                                                capture_output=True, timeout=TIMEOUT)
                    else:
                        result = self.run_game(*arguments)
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(result.stderr, b"kings-dungeon: " + message + b"\n")
        self.assertEqual({path: open(path, "rb").read() for path in self.kept()}, before)
        self.assertEqual(self.kept(".set-aside"), [])

    def test_a_long_line_is_kept_cut_where_a_character_ends(self):
        # An é after all but one of the characters a line takes: its second
        # byte would be one more than the game keeps.
        game = self.play("--seed=5").past_the_pause()
        typed = b"x" * (LONGEST_LINE - 1) + "\u00e9".encode()
        for start in range(0, len(typed), 1024):
            game.settled()
            game.child.send(typed[start:start + 1024])
        game.enter("")
        self.assertEqual(self.kept_bytes(), HEAD + typed[:LONGEST_LINE - 1] + b"\n")

    def test_the_latest_commands_are_recalled(self):
        # One more kept than Up recalls: the first goes.
        lines = [b"c%d" % number for number in range(MOST_RECALLED + 1)]
        self.write_game("1-1.game", HEAD + b"".join(line + b"\n" for line in lines))
        game = self.play("--continue")
        game.child.expect_exact(PROMPT + lines[-1] + b"\r\n")
        game.child.expect_exact(PROMPT)
        game.settled()
        game.child.send("\x1b[A" * MOST_RECALLED)
        game.shows_cursor_line("please enter a command: c1")
        game.child.send("\x1b[A!")  # none earlier: the line stays
        game.shows_cursor_line("please enter a command: c1!")

    def test_undo_takes_back_a_wrong_riddle_answer(self):
        game = self.play("--seed=5").past_the_pause()
        game.enter("e")
        game.enter("e", until=ANSWER)
        self.assertIn(WRONG, game.enter("wrong"))
        game.child.kill(signal.SIGHUP)
        game.ended()
        game = self.play("--undo")
        game.child.expect_exact(PROMPT + b"e\r\n")
        game.child.expect_exact(PROMPT)
        game.settled()
        self.assertNotIn(b"wrong", game.transcript)
        self.assertNotIn(ANSWER, game.transcript)
        self.assertEqual(self.kept_bytes(), HEAD + b"e\n")
        game.enter("e", until=ANSWER)
        self.assertIn(SOLVED, game.enter("echo"))
        self.assertEqual(self.kept_bytes(), HEAD + b"e\ne\necho\n")

    def test_a_game_in_play_is_left_alone(self):
        first = self.torch_picked_up()
        for arguments in (["--continue"], ["--undo"]):
            with self.subTest(arguments):
                second = self.run_game(*arguments)
                self.assertEqual(second.returncode, 2)
                self.assertEqual(second.stderr, b"kings-dungeon: that game is "
                                 b"being played in another window\n")
                self.assertEqual(second.stdout, b"")
        self.assertEqual(self.kept_bytes(), HEAD + b"pick up\ntorch\n")
        # Also with standard input closed, where the game's file is opened as
        # descriptor 0.
        for closed in (False, True):
            with self.subTest(closed_stdin=closed):
                listed = self.run_game("--list-games", closed_stdin=closed)
                self.assertRegex(listed.stdout,
                                 rb"^1  \d{4}-\d\d-\d\d \d\d:\d\d  \(being played in "
                                 rb"another window\)\n$")
                self.assertEqual(listed.stderr, b"")
        first.enter("look")
        self.assertEqual(self.kept_bytes(), HEAD + b"pick up\ntorch\nlook\n")

    def test_two_windows_keep_their_own_games(self):
        first = self.torch_picked_up()
        second = self.play("--seed=6").past_the_pause()
        second.enter("e")
        self.assertEqual(len(self.kept()), 2)
        first.child.kill(signal.SIGHUP)
        second.child.kill(signal.SIGHUP)
        first.ended()
        second.ended()
        listed = self.run_game("--list-games").stdout.decode()
        self.assertRegex(listed, r"^1  .*  Endless Hallway\n2  .*  Gloomy Entrance\n$")
        third = self.run_game("--continue=3")
        self.assertEqual((third.returncode, third.stderr), (2, b"kings-dungeon: "
                         b"there is no kept game 3 (--list-games lists them)\n"))
        game = self.play("--continue=2")
        game.child.expect_exact(ITEM + b"torch\r\n")
        game.child.expect_exact(PROMPT)
        self.assertIn(TORCH, game.enter("show"))

    def test_new_games_keep_the_last_three_aside(self):
        for seed in range(1, 6):
            game = self.play("--seed=%d" % seed).past_the_pause()
            game.enter("e" * seed)
            game.child.kill(signal.SIGHUP)
            game.ended()
        listed = self.run_game("--list-games").stdout.decode().splitlines()
        self.assertEqual(len(listed), 4, listed)
        seeds = []
        for path in self.kept():
            with open(path, "rb") as file:
                seeds.append(file.read().split(b"\n")[1])
        self.assertEqual(sorted(seeds), [b"seed 2", b"seed 3", b"seed 4", b"seed 5"])

    def test_games_kept_within_one_second_are_listed_newest_first(self):
        # Told apart by the nanoseconds of their last write, not by name.
        for name, line, nanoseconds in [("a.game", b"e\n", 200),
                                        ("b.game", b"look\n", 100)]:
            path = self.write_game(name, HEAD + line)
            os.utime(path, ns=(10**12 + nanoseconds,) * 2)
        listed = self.run_game("--list-games").stdout.decode()
        self.assertRegex(listed, r"^1  .*  Endless Hallway\n2  .*  Gloomy Entrance\n$")

    def test_a_new_game_keeps_the_three_newest_files_set_aside(self):
        # Seconds apart, but for two within one second, where the newest
        # three end.
        times = [(1001, 0), (1002, 100), (1002, 200), (1003, 0), (1004, 0)]
        for number, (seconds, nanoseconds) in enumerate(times):
            path = self.write_game("%d.set-aside" % number, b"")
            os.utime(path, ns=(seconds * 10**9 + nanoseconds,) * 2)
        game = self.play("--seed=5")
        game.child.expect_exact(PAUSE)
        self.assertEqual([os.path.basename(path) for path in self.kept(".set-aside")],
                         ["2.set-aside", "3.set-aside", "4.set-aside"])

    def test_without_a_kept_game(self):
        for arguments in (["--continue"], ["--undo"], ["--continue=2"]):
            with self.subTest(arguments):
                result = self.run_game(*arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
                self.assertTrue(result.stderr.startswith(b"kings-dungeon: there is no kept game"))
        result = self.run_game("--list-games")
        self.assertEqual((result.returncode, result.stdout), (0, b"No kept games.\n"))

    def test_bad_kept_files_are_set_aside(self):
        for name, content, why in [
            ("cut short", HEAD + b"pick up\ntor", b"was cut short"),
            ("cut in its first line", b"kings-dungeon kep", b"was cut short"),
            ("newer format", b"kings-dungeon kept game 2\nseed 5\n",
             b"was kept by a newer version of the game"),
            ("edited seed", b"kings-dungeon kept game 1\nseed 05\n", b"is damaged"),
            ("not a game", b"\x00\xff\n", b"is not a kept game"),
            ("ends before its last line", HEAD + b"quit\nlook\n",
             b"ends before its last line"),
        ]:
            with self.subTest(name):
                os.makedirs(self.folder, exist_ok=True)
                path = os.path.join(self.folder, "1-1.game")
                with open(path, "wb") as file:
                    file.write(content)
                result = self.run_game("--continue")
                self.assertEqual(result.returncode, 2)
                aside = os.path.join(self.folder, "1-1.set-aside")
                self.assertEqual(result.stderr, b"kings-dungeon: a kept game " + why
                                 + b"; it was set aside as " + aside.encode() + b"\n")
                self.assertEqual(self.kept(), [])
                with open(aside, "rb") as file:
                    self.assertEqual(file.read(), content)
                os.remove(aside)
        # A new game starts as ever after it.
        self.torch_picked_up()

    def test_a_file_larger_than_any_game_is_not_read(self):
        # 64 MiB is read (and found damaged: no game has such a line); a
        # byte more is not, and stays where it is.
        largest = 64 << 20
        for size, said, stays in [
            (largest, b"a kept game is damaged; it was set aside as ", False),
            (largest + 1, b"the kept game cannot be read: the file is too large\n",
             True),
        ]:
            with self.subTest(size=size):
                path = self.write_game(
                    "1-1.game", HEAD + b"x" * (size - len(HEAD) - 1) + b"\n")
                result = self.run_game("--continue")
                self.assertEqual(result.returncode, 2)
                self.assertTrue(result.stderr.startswith(b"kings-dungeon: " + said),
                                result.stderr)
                self.assertEqual(os.path.exists(path), stays)
                for left in glob.glob(os.path.join(self.folder, "*")):
                    os.remove(left)

    def test_only_files_named_as_games_are_listed(self):
        # Beside a game: a file named ".game", a folder and a link named as
        # games, none of them listed, opened or set aside.
        self.write_game("1-1.game", HEAD + b"e\n")
        elsewhere = self.write_game("elsewhere", HEAD + b"n\n", folder=self.state)
        hidden = self.write_game(".game", HEAD + b"n\n")
        os.mkdir(os.path.join(self.folder, "folder.game"))
        os.symlink(elsewhere, os.path.join(self.folder, "link.game"))
        listed = self.run_game("--list-games")
        self.assertRegex(listed.stdout, rb"^1  .*  Endless Hallway\n$")
        self.assertEqual(listed.stderr, b"")
        self.assertTrue(os.path.exists(hidden))

    def test_a_game_that_cannot_be_opened_is_said_so(self):
        # A game file its player may not open (root can open anything: the
        # game is then run as nobody).
        path = self.write_game("1-1.game", HEAD + b"e\n")
        os.chmod(path, 0)
        user = None
        if os.geteuid() == 0:
            try:
                user = pwd.getpwnam("nobody").pw_uid
            except KeyError:
                self.skipTest("no user nobody to run the game as")
            os.chmod(self.state, 0o755)
            os.chmod(self.folder, 0o755)
        result = self.run_game("--continue", user=user)
        self.assertEqual((result.returncode, result.stderr), (2, b"kings-dungeon: "
                         b"the kept game cannot be opened: Permission denied\n"))
        listed = self.run_game("--list-games", user=user)
        self.assertEqual(listed.stdout, b"No kept games.\n")

    def test_a_folder_that_cannot_be_written(self):
        # A file where the folder should be, or where one above it should
        # be: even root cannot write there.
        above = os.path.join(self.state, "file")
        for name, file, state in [
            ("the folder", self.folder, self.state),
            ("a folder above it", above, above),
        ]:
            with self.subTest(name):
                with open(file, "w"):
                    pass
                game = self.play("--seed=5", environment={"XDG_STATE_HOME": state})
                game.child.expect_exact(PAUSE)
                self.assertEqual(game.transcript.count(b"cannot be kept"), 1)
                self.assertIn(b"kings-dungeon: this game cannot be kept in " +
                              os.path.join(state, "kings-dungeon").encode() +
                              b": Not a directory\r\n" + WELCOME, game.transcript)
                game.child.send("x")
                game.child.expect_exact(PROMPT)
                game.enter("pick up", until=ITEM)
                self.assertIn(b"You have picked up the torch.", game.enter("torch"))
                game.enter("quit", until=pexpect.EOF)
                self.assertEqual(game.ended(), 0)

    def test_without_xdg_state_home_the_folder_is_in_home(self):
        # XDG_STATE_HOME unset, or relative (which the XDG rules ignore).
        home = os.path.join(self.state, "home")
        folder = os.path.join(home, ".local", "state", "kings-dungeon")
        for xdg in [None, "state"]:
            with self.subTest(XDG_STATE_HOME=xdg):
                game = self.play("--seed=5", environment={
                    "XDG_STATE_HOME": xdg, "HOME": home}).past_the_pause()
                game.enter("look")
                game.child.kill(signal.SIGHUP)
                game.ended()
                (path,) = glob.glob(os.path.join(folder, "*.game"))
                with open(path, "rb") as file:
                    self.assertEqual(file.read(), HEAD + b"look\n")
                listed = self.run_game("--list-games", environment={
                    "XDG_STATE_HOME": xdg, "HOME": home})
                self.assertRegex(listed.stdout, rb"^1  .*  Gloomy Entrance\n$")
                os.remove(path)
        # Neither names a folder: the game is played, and not kept.
        game = self.play("--seed=5", environment={"XDG_STATE_HOME": None,
                                                  "HOME": "home"})
        game.child.expect_exact(PAUSE)
        self.assertIn(b"kings-dungeon: this game cannot be kept: neither "
                      b"XDG_STATE_HOME nor HOME names a folder\r\n" + WELCOME,
                      game.transcript)

    def test_a_write_error_is_said_once_and_the_game_goes_on(self):
        limit = len(HEAD) + len(b"pick up\n") + 3
        game = self.play("--seed=5", limit_file_size=limit).past_the_pause()
        game.enter("pick up", until=ITEM)
        answer = game.enter("torch")
        self.assertIn(b"kings-dungeon: this game can no longer be kept: File too large\r\n", answer)
        self.assertIn(b"You have picked up the torch.", answer)
        self.assertIn(TORCH, game.enter("show"))
        game.enter("look")
        self.assertEqual(game.transcript.count(b"kings-dungeon:"), 1)
        # What was kept before stays whole.
        self.assertEqual(self.kept_bytes(), HEAD + b"pick up\n")

    def test_nothing_is_kept_through_pipes(self):
        result = self.run_game("--seed=5", stdin=subprocess.PIPE)
        self.assertEqual(result.returncode, 0)
        self.assertFalse(os.path.exists(self.folder))
        result = subprocess.run([GAME, "--seed=5"], input=b"pick up\ntorch\n",
                                capture_output=True, timeout=TIMEOUT,
                                env=dict(os.environ, XDG_STATE_HOME=self.state))
        self.assertEqual(result.returncode, 0)
        self.assertFalse(os.path.exists(self.folder))

    def test_continue_through_a_pipe_replays_and_leaves_the_game_kept(self):
        game = self.torch_picked_up()
        game.child.kill(signal.SIGHUP)
        game.ended()
        kept = self.kept_bytes()
        resumed = self.run_game("--continue", stdin=subprocess.PIPE)
        played = subprocess.run([GAME, "--seed=5"], input=b"pick up\ntorch\n",
                                capture_output=True, timeout=TIMEOUT,
                                env=dict(os.environ, XDG_STATE_HOME=self.state))
        # The story, each line after its prompt, then the end of input.
        self.assertEqual(resumed.stdout,
                         played.stdout.replace(b"pick Up: ", b"pick Up: torch\n")
                         .replace(PROMPT + b"\nWhat", PROMPT + b"pick up\n\nWhat"))
        self.assertEqual(self.kept_bytes(), kept)


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    SESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sessions")
    unittest.main()
