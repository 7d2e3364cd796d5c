"""Waiting for the game on a pseudo-terminal, with a deadline, never for a
fixed time: for what it has drawn, or for it to wait for its standard input
(in read(), or in poll() where it also watches for signals) with nothing left
there to read. The second tells that it has done all
it will do until it gets a key; it holds only when nothing has been typed
since the last look (bytes written to a pseudo-terminal reach the game's side
a moment later).
"""
import fcntl
import os
import platform
import signal
import struct
import termios
import time

TIMEOUT = 30.0
# The limits the manual gives: the characters a line takes (and the bytes
# the game keeps of it), and the earlier lines of a kind that Up recalls.
LONGEST_LINE = 4096
MOST_RECALLED = 500

# The numbers of the read(), poll() and ppoll() system calls, as
# /proc/PID/syscall shows them.
SYSCALLS = {"x86_64": (0, 7, 271), "aarch64": (63, None, 73),
            "riscv64": (63, None, 73)}


def default_signals():
    """For the game's process before it starts (preexec_fn): every signal
    with its own action, none blocked. A test run in the background of a
    script has SIGINT and SIGQUIT ignored, which the game, like any program,
    would keep ignored; Python ignores SIGPIPE."""
    for number in signal.valid_signals():
        if number not in (signal.SIGKILL, signal.SIGSTOP):
            signal.signal(number, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_SETMASK, [])


def _reads_standard_input(pid):
    try:
        with open("/proc/%d/syscall" % pid) as status:
            words = status.read().split()
    except OSError:
        return False
    numbers = SYSCALLS.get(platform.machine())
    if numbers is None:  # an architecture not listed: sleeping must do
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "S"
    read, poll, ppoll = numbers
    if len(words) < 2:
        return False
    if words[0] == str(read):
        return int(words[1], 16) == 0
    return words[0] in (str(poll), str(ppoll))


def _unread_input(pid):
    """Bytes waiting on the game's standard input, not yet read by it."""
    fd = os.open("/proc/%d/fd/0" % pid, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        count = fcntl.ioctl(fd, termios.FIONREAD, struct.pack("i", 0))
        return struct.unpack("i", count)[0]
    finally:
        os.close(fd)


def waiting_for_input(pid):
    """True when the game waits in read() and has read all it was given."""
    return _reads_standard_input(pid) and _unread_input(pid) == 0


def blocked_signals(pid):
    """The signals the game holds back now, as a set of their numbers."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("SigBlk:"):
                mask = int(line.split()[1], 16)
                return {number for number in range(1, 65) if mask >> (number - 1) & 1}
    return set()


def wait_until(condition, what, timeout=TIMEOUT):
    """Waits, with a deadline, until condition() holds."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting until " + what)
        time.sleep(0.005)
