"""A program on a pseudo-terminal as a player sees it: pexpect runs it, and
every byte it draws goes to a terminal emulator's screen (pyte) and to
`transcript`. The terminal's and the Windows edition's screen tests share it;
each says how its program is started and when it waits for a key.
"""
import time

import pexpect
import pyte

from game_process import TIMEOUT


class GameScreen:
    def __init__(self, command, env, columns, rows, **spawn):
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.transcript = b""
        self.child = pexpect.spawn(command[0], list(command[1:]), env=env,
                                   dimensions=(rows, columns), timeout=TIMEOUT,
                                   **spawn)
        self.child.logfile_read = self

    # pexpect hands everything it reads to these two.
    def write(self, data):
        self.transcript += data
        self.stream.feed(data)

    def flush(self):
        pass

    def lines(self):
        return [line.rstrip() for line in self.screen.display]

    def text(self):
        return "\n".join(self.lines())

    def cursor(self):
        return (self.screen.cursor.y, self.screen.cursor.x)

    def cursor_line(self):
        return self.lines()[self.screen.cursor.y]

    def read_more(self, timeout=0.05):
        """Reads what the program draws within `timeout`: True if it drew
        anything. At the end of its output, pexpect.EOF."""
        try:
            self.child.read_nonblocking(65536, timeout=timeout)
        except pexpect.TIMEOUT:
            return False
        return True

    def read_all(self):
        """Reads what the program has drawn so far, waiting for nothing."""
        try:
            while self.read_more(timeout=0):
                pass
        except pexpect.EOF:
            pass

    def shows(self, condition, what, timeout=TIMEOUT):
        """Reads what the program draws until the screen meets `condition`,
        for at most `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError("the screen never showed %s; the cursor "
                                     "at %s, the screen:\n%s"
                                     % (what, self.cursor(), self.text()))
            try:
                self.read_more()
            except pexpect.EOF:
                if condition():
                    return
                raise AssertionError("the program ended before it showed "
                                     "%s; the screen:\n%s" % (what, self.text()))

    def shows_cursor_line(self, text):
        self.shows(lambda: self.cursor_line() == text, repr(text))

    def resize(self, rows, columns):
        """The window takes a new size, as the program and the screen see it."""
        self.screen.resize(rows, columns)
        self.child.setwinsize(rows, columns)

    def ended(self):
        """Waits for the program to end; its exit status, or -signal."""
        self.child.expect(pexpect.EOF)
        self.child.close()
        if self.child.signalstatus is not None:
            return -self.child.signalstatus
        return self.child.exitstatus
