#!/usr/bin/env python3
"""Plays the real game on a pseudo-terminal, byte by byte as the terminal gets
it: the pause, what is typed after its key, signals, Ctrl-D and the
characters of the crumpled note.

With --locale NAME (language_TERRITORY.CHARMAP) every test runs in that
locale, made for the run with localedef in a folder of the test's own; in
tr_TR.ISO-8859-9 the small letter of I is the dotless one, which no command
has.

usage: pty_test.py PATH-TO-kings-dungeon [--locale NAME] [unittest options]
"""
import ctypes
import shutil
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

# The harness the terminal's and the Windows edition's tests share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_process import (TIMEOUT, blocked_signals, default_signals, wait_until,
                          waiting_for_input)

GAME = None
LOCALE = "C"  # the locale every test starts the game in but for NoteTest
HERE = os.path.dirname(os.path.abspath(__file__))
PAUSE = b"Press any key to continue . . . "
PROMPT = b"please enter a command: "


class Terminal:
    """The game with a pseudo-terminal as its controlling terminal; its
    standard output is the terminal too, or a file with `output_to_file`."""

    def __init__(self, locale=None, ignored=(), output_to_file=False,
                 command=None, columns=None, input_from=None):
        self.master, self.slave = os.openpty()
        if columns is not None:  # else a window of no known size
            fcntl.ioctl(self.slave, termios.TIOCSWINSZ,
                        struct.pack("HHHH", 24, columns, 0, 0))
        self.settings_before = termios.tcgetattr(self.slave)
        self.ignored = ignored  # the signals the game starts ignoring
        self.file = tempfile.TemporaryFile() if output_to_file else None
        # Standard input from a file that holds `input_from`, if given.
        self.input = None
        if input_from is not None:
            self.input = tempfile.TemporaryFile()
            self.input.write(input_from)
            self.input.seek(0)
        env = dict(os.environ, LC_ALL=locale or LOCALE, TERM="xterm")
        self.game = subprocess.Popen(
            command or [GAME], stdin=self.input or self.slave,
            stdout=self.file or self.slave, stderr=self.slave, env=env,
            start_new_session=True, preexec_fn=self._set_up)
        self.output = b""

    def _set_up(self):
        fcntl.ioctl(self.slave, termios.TIOCSCTTY, 0)
        default_signals()
        for number in self.ignored:
            signal.signal(number, signal.SIG_IGN)

    def settings(self):
        return termios.tcgetattr(self.slave)

    def type(self, keys):
        os.write(self.master, keys)

    def _read_more(self, timeout):
        if select.select([self.master], [], [], timeout)[0]:
            try:
                self.output += os.read(self.master, 65536)
            except OSError:  # the game has closed its side
                return False
            return True
        return False

    def read_until(self, text):
        """Reads until `text` has appeared; returns everything read up to it."""
        deadline = time.monotonic() + TIMEOUT
        while text not in self.output:
            left = deadline - time.monotonic()
            if left <= 0 or not self._read_more(left):
                raise AssertionError("no %r in %r" % (text, self.output[-300:]))
        upto = self.output.index(text) + len(text)
        seen, self.output = self.output[:upto], self.output[upto:]
        return seen

    def editing(self):
        """Waits until the line editor has the terminal: it switches it over
        as it draws the prompt, and keys typed before that would be echoed
        by the terminal's own line editing as well."""
        wait_until(lambda: not self.settings()[3] & termios.ICANON,
                   "the line editor has the terminal")

    def waits_for_a_key(self):
        """Waits until the game waits for input with nothing typed; returns
        what it wrote meanwhile, which is then all it will write."""
        wait_until(lambda: waiting_for_input(self.game.pid), "the game waits")
        while self._read_more(0):
            pass
        seen, self.output = self.output, b""
        return seen

    def wait(self):
        """Waits for the game to end, reading all it writes meanwhile."""
        deadline = time.monotonic() + TIMEOUT
        while self.game.poll() is None and time.monotonic() < deadline:
            self._read_more(0.05)
        while self._read_more(0):
            pass
        return self.game.wait(timeout=TIMEOUT)

    def written_to_file(self):
        # The game writes through the same open file: a seek here would move
        # where its next write lands. pread leaves the offset alone.
        fd = self.file.fileno()
        return os.pread(fd, os.fstat(fd).st_size, 0)

    def close(self):
        if self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        os.close(self.master)
        os.close(self.slave)
        for file in (self.file, self.input):
            if file:
                file.close()


# The signals that end the game, and how a player or the system sends them.
ENDING_SIGNALS = [
    ("Ctrl-C", lambda t: t.type(b"\x03"), signal.SIGINT),
    ("Ctrl-\\", lambda t: t.type(b"\x1c"), signal.SIGQUIT),
    ("SIGTERM", lambda t: t.game.send_signal(signal.SIGTERM), signal.SIGTERM),
    ("SIGHUP", lambda t: t.game.send_signal(signal.SIGHUP), signal.SIGHUP),
]


def assert_line_end_left_to_the_shell(case, t, signum):
    """After Ctrl-C a shell ends the line itself; after the others the game
    ends it, so that the shell's notice starts a line of its own (in a real
    shell: screen_test.py)."""
    if signum == signal.SIGINT:
        case.assertFalse(t.output.endswith(b"\n"), "no line end of the game's")
    else:
        case.assertTrue(t.output.endswith(b"\r\n"),
                        "the shell's notice starts a line of its own")


class TerminalTestCase(unittest.TestCase):
    def start(self, **kwargs):
        terminal = Terminal(**kwargs)
        self.addCleanup(terminal.close)
        return terminal

    def past_the_pause(self, **kwargs):
        t = self.start(**kwargs)
        t.read_until(PAUSE)
        t.type(b"x")
        t.read_until(PROMPT)
        t.editing()
        return t


class PauseTest(TerminalTestCase):
    def test_waits_for_one_key_without_echo_and_drops_the_rest_of_it(self):
        t = self.start()
        t.read_until(PAUSE)
        self.assertEqual(t.waits_for_a_key(), b"", "nothing until a key")
        mode = t.settings()
        self.assertFalse(mode[3] & (termios.ICANON | termios.ECHO))
        # Signals are held back only while the terminal is being set: one
        # held while the game waits would go unheard (and SIGTTOU held would
        # let the game set the terminal from the background).
        self.assertEqual(blocked_signals(t.game.pid), set())

        t.type(b"\x1b[A")  # the up-arrow key: three bytes, one key
        shown = t.read_until(PROMPT)
        self.assertTrue(shown.startswith(b"\r\n\r\nGloomy Entrance\r\n"), shown)
        self.assertNotIn(b"[A", shown)

        t.editing()
        t.type(b"look\r")
        answer = t.read_until(PROMPT)
        self.assertIn(b"Gloomy Entrance", answer)
        self.assertNotIn(b"I do not Know", answer)
        t.waits_for_a_key()
        self.assertEqual(blocked_signals(t.game.pid), set())

        t.type(b"q\r")
        self.assertEqual(t.wait(), 0)
        self.assertEqual(t.settings(), t.settings_before)

    def test_esc_alone_is_a_key(self):
        # Nothing more comes in the time the rest of a key may take.
        t = self.start()
        t.read_until(PAUSE)
        t.waits_for_a_key()
        t.type(b"\x1b")
        t.read_until(PROMPT)
        t.editing()
        t.type(b"look\r")
        self.assertIn(b"Gloomy Entrance", t.read_until(PROMPT))

    def test_what_is_typed_after_the_key_reaches_the_prompts(self):
        # A paste: Enter for the pause, then two commands on lines of their own.
        t = self.start()
        t.read_until(PAUSE)
        t.type(b"\nshow\nn\n")
        t.read_until(PROMPT + b"show")
        self.assertIn(b"Your HP is 100.", t.read_until(PROMPT + b"n"))
        self.assertIn(b"Armory of the Fallen", t.read_until(PROMPT))
        # Keys typed hard on the heels of the key: the half line stays.
        t = self.start()
        t.read_until(PAUSE)
        t.type(b"xlo")
        t.read_until(PROMPT + b"lo")
        t.editing()
        t.type(b"ok\r")
        self.assertIn(b"\r\nGloomy Entrance", t.read_until(PROMPT))

    def test_with_output_to_a_file_typed_lines_still_reach_the_game(self):
        t = self.start(output_to_file=True)
        wait_until(lambda: waiting_for_input(t.game.pid), "the pause waits")
        t.type(b"\nlook\nq\n")
        self.assertEqual(t.wait(), 0)
        written = t.written_to_file()
        self.assertEqual(written.count(PAUSE), 1)
        self.assertEqual(written.count(b"\nGloomy Entrance\n"), 2, "shown, looked")

    def test_a_signal_during_the_pause_restores_the_terminal(self):
        for name, send, signum in ENDING_SIGNALS:
            with self.subTest(name):
                t = self.start()
                t.read_until(PAUSE)
                self.assertNotEqual(t.settings(), t.settings_before)
                send(t)
                self.assertEqual(t.wait(), -signum, "ends as the signal would")
                self.assertEqual(t.settings(), t.settings_before)
                assert_line_end_left_to_the_shell(self, t, signum)

    def test_a_signal_stays_ignored_when_the_game_was_started_so(self):
        # As nohup starts it (SIGHUP), or a shell a job in the background of
        # a script (SIGINT, SIGQUIT): at the pause and at a prompt alike.
        for name, send, signum in ENDING_SIGNALS:
            with self.subTest(name):
                t = self.start(ignored=[signum])
                t.read_until(PAUSE)
                send(t)
                t.type(b"x")
                t.read_until(PROMPT)
                t.editing()
                send(t)
                t.type(b"q\r")
                self.assertEqual(t.wait(), 0)
                self.assertEqual(t.settings(), t.settings_before)

    def test_a_signal_at_the_command_prompt_restores_the_terminal(self):
        for name, send, signum in ENDING_SIGNALS:
            with self.subTest(name):
                t = self.past_the_pause()
                t.type(b"half a comm")
                t.read_until(b"comm")
                self.assertNotEqual(t.settings(), t.settings_before,
                                    "the line editor has the terminal")
                send(t)
                self.assertEqual(t.wait(), -signum, "ends as the signal would")
                self.assertEqual(t.settings(), t.settings_before)
                assert_line_end_left_to_the_shell(self, t, signum)


class CommandTest(TerminalTestCase):
    def test_commands_in_capitals_whatever_the_locale(self):
        # Only ASCII letters have a case for the game: in a Turkish locale
        # the small letter of I is not i.
        t = self.past_the_pause()
        t.type(b"LOOK\r")
        answer = t.read_until(PROMPT)
        self.assertIn(b"Gloomy Entrance", answer)
        self.assertNotIn(b"I do not Know", answer)
        t.editing()
        t.type(b"QUIT\r")
        self.assertEqual(t.wait(), 0)


class MixedSetUpTest(TerminalTestCase):
    """One of the standard streams a terminal, the other a file."""

    def piped(self, commands):
        return subprocess.run([GAME], input=commands, stdout=subprocess.PIPE,
                              check=True, timeout=TIMEOUT).stdout

    def test_typed_on_a_terminal_written_to_a_file_the_bytes_of_a_pipe(self):
        # A narrow window: the file gets the game's bytes, never wrapped.
        t = self.start(output_to_file=True, columns=20)
        wait_until(lambda: waiting_for_input(t.game.pid), "the pause waits")
        t.type(b"\nlook\nhelp\nq\n")  # Enter for the pause
        self.assertEqual(t.wait(), 0)
        # Through a pipe there is no pause, after the welcome's blank line.
        piped = self.piped(b"look\nhelp\nq\n")
        welcomed = piped.index(b"\n\n\n") + 2
        self.assertEqual(t.written_to_file(),
                         piped[:welcomed] + PAUSE + b"\n" + piped[welcomed:])

    def test_read_from_a_file_shown_on_a_terminal_wrapped_to_its_window(self):
        # No pause where input is no terminal. The line end of a text file
        # from Windows is no line end here: "look\r" is no command.
        commands = b"look\r\nlook\nhelp\nq\n"
        t = self.start(columns=40, input_from=commands)
        self.assertEqual(t.wait(), 0)
        rows = t.output.split(b"\r\n")
        self.assertEqual([row for row in rows if len(row) > 40], [])
        piped = self.piped(commands)
        self.assertGreater(max(len(line) for line in piped.split(b"\n")), 40)
        self.assertEqual(t.output.split(), piped.split(), "the same words")
        self.assertIn(b"I do not Know that command!!", t.output)


class StoppedGame:
    """The game run by foreground.py, a parent that, like a shell, runs it as
    its foreground job but leaves the terminal's settings alone."""

    def __init__(self, case, take_back=False, **kwargs):
        folder = tempfile.TemporaryDirectory()
        case.addCleanup(folder.cleanup)
        self.report_path = os.path.join(folder.name, "report")
        parent = [sys.executable, os.path.join(HERE, "foreground.py")]
        if take_back:
            parent.append("--take-back")
        self.terminal = case.start(command=parent + [self.report_path, GAME],
                                   **kwargs)
        wait_until(lambda: self.reported("pid"), "the game has started")
        self.pid = int(self.reported("pid"))

    def reported(self, kind):
        if not os.path.exists(self.report_path):
            return None
        with open(self.report_path) as lines:
            found = [line.split(" ", 1)[1] for line in lines.read().splitlines()
                     if line.startswith(kind + " ")]
        return found[0] if found else None

    def waits(self):
        wait_until(lambda: waiting_for_input(self.pid), "the game waits")

    def stop(self):
        self.terminal.type(b"\x1a")  # Ctrl-Z
        wait_until(lambda: self.reported("stopped"), "the game has stopped")


class StopAtThePauseTest(TerminalTestCase):
    def stop_and_go_on(self, output_to_file, ignored=()):
        game = StoppedGame(self, output_to_file=output_to_file, ignored=ignored)
        game.waits()
        game.stop()
        self.assertEqual(game.reported("stopped"), game.reported("start"),
                         "stopped with the player's terminal")
        os.kill(game.pid, signal.SIGCONT)
        return game.terminal, game.pid

    def test_the_prompt_is_drawn_again_after_fg(self):
        # Also where the game was started ignoring SIGCONT (it is continued
        # all the same, and must know it), or SIGTSTP: the hold takes Ctrl-Z
        # whatever the game started with.
        for ignored in [(), (signal.SIGCONT,), (signal.SIGTSTP,)]:
            with self.subTest(ignored=ignored):
                t, game = self.stop_and_go_on(output_to_file=False,
                                              ignored=ignored)
                t.read_until(PAUSE + b"\r\n[stopped]\r\n")
                t.read_until(b"\r" + PAUSE)
                wait_until(lambda: waiting_for_input(game), "the pause waits again")
                self.assertFalse(t.settings()[3] & termios.ECHO, "one key, no echo")
                t.type(b"x")
                t.read_until(PROMPT)

    def test_a_file_gets_no_byte_beyond_the_game(self):
        t, game = self.stop_and_go_on(output_to_file=True)
        wait_until(lambda: waiting_for_input(game), "the pause waits again")
        t.type(b"x")
        # The key reaches the game a moment after it is typed: the prompt in
        # the file first, then the game waiting there.
        wait_until(lambda: PROMPT in t.written_to_file(), "the prompt is written")
        wait_until(lambda: waiting_for_input(game), "the prompt waits")
        os.kill(game, signal.SIGTERM)
        t.wait()
        written = t.written_to_file()
        self.assertEqual(written.count(PAUSE), 1, written)
        self.assertNotIn(b"\r", written)


class StoppedInTheBackgroundTest(TerminalTestCase):
    """A game stopped with Ctrl-Z, the shell holding the terminal again, and
    then ended as a shell's `kill %1` ends it: SIGTERM, then SIGCONT."""

    def test_it_ends_without_touching_the_terminal(self):
        for where in ["the pause", "a prompt"]:
            with self.subTest(where):
                game = StoppedGame(self, take_back=True)
                t = game.terminal
                t.read_until(PAUSE)
                if where == "a prompt":
                    t.type(b"x")
                    t.read_until(PROMPT)
                    t.editing()
                    t.type(b"lo")
                    t.read_until(b"lo")
                game.waits()
                game.stop()
                t.read_until(b"[stopped]\r\n")
                os.kill(game.pid, signal.SIGTERM)
                os.kill(game.pid, signal.SIGCONT)
                wait_until(lambda: game.reported("ended"), "the game has ended")
                self.assertTrue(game.reported("ended").startswith("-15 "))
                t.wait()
                self.assertEqual(t.output, b"", "nothing drawn in the background")


class EndOfInputTest(TerminalTestCase):
    # The line editor shows Ctrl-D as "^D", and the game ends its line.
    def test_ctrl_d_at_the_prompt_ends_on_a_fresh_line(self):
        t = self.past_the_pause()
        t.type(b"\x04")
        self.assertEqual(t.wait(), 0)
        self.assertEqual(t.output, b"^D\r\n")
        self.assertEqual(t.settings(), t.settings_before)

    def test_ctrl_d_at_an_item_prompt_fails_the_command_then_ends(self):
        t = self.past_the_pause()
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
        t = self.past_the_pause(locale=locale)
        t.type(self.PICK_UP_AND_SHOW)
        self.assertEqual(t.wait(), 0)
        note = t.output[t.output.index(b"crumpled note - "):]
        return note[:note.index(b"something")]

    def test_the_quote_is_shown_in_the_terminals_character_set(self):
        for locale, shown in [
            ("C.UTF-8", b"It\xe2\x80\x99s "),
            ("xx_XX.utf8", b"It\xe2\x80\x99s "),  # not installed: by its name
            ("xx_XX.CP1252", b"It\x92s "),  # the game's own bytes
            ("C", b"It's "),  # no such quote in the character set: ASCII
            ("POSIX", b"It's "),
            ("xx_XX.ISO-8859-1", b"It's "),
        ]:
            with self.subTest(locale):
                self.assertTrue(self.note_on_terminal(locale).endswith(shown))

    def test_through_a_pipe_the_bytes_stay_the_games(self):
        for locale in ["C.UTF-8", "C"]:
            piped = subprocess.run(
                [GAME], input=self.PICK_UP_AND_SHOW, stdout=subprocess.PIPE,
                check=True, env=dict(os.environ, LC_ALL=locale),
                timeout=TIMEOUT).stdout
            self.assertIn(b" It\x92s something", piped)
            self.assertNotIn(b"\xe2\x80\x99", piped)


def make_locale(name):
    """Makes the locale in a folder of this run's own (LOCPATH, no root
    needed) and checks that the C library takes it."""
    if shutil.which("localedef") is None:
        print("skipped: no localedef to make the locale %s with" % name)
        sys.exit(77)
    folder = tempfile.mkdtemp()
    language, charmap = name.split(".")
    made = subprocess.run(["localedef", "-i", language, "-f", charmap,
                           os.path.join(folder, name)],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if made.returncode not in (0, 1):  # 1: made, with warnings
        sys.exit("localedef could not make %s (Debian's locales has its "
                 "sources):\n%s" % (name, made.stdout.decode(errors="replace")))
    os.environ["LOCPATH"] = folder
    libc = ctypes.CDLL(None)
    libc.setlocale.restype = ctypes.c_char_p
    if libc.setlocale(0, name.encode()) is None:  # LC_CTYPE
        sys.exit("the C library does not take the locale made in " + folder)
    return folder


if __name__ == "__main__":
    GAME = os.path.abspath(sys.argv.pop(1))
    if len(sys.argv) > 2 and sys.argv[1] == "--locale":
        LOCALE = sys.argv[2]
        del sys.argv[1:3]
        made_in = make_locale(LOCALE)
        try:
            program = unittest.main(exit=False)
        finally:
            shutil.rmtree(made_in)
        sys.exit(0 if program.result.wasSuccessful() else 1)
    unittest.main()
