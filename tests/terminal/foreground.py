"""Runs a command as the foreground job of this terminal, as a job-control
shell would, but leaves the terminal's settings alone when the job stops, so
that what the job itself leaves behind can be seen. Like a shell it writes a
line on the terminal when the job stops ("[stopped]"), whatever its standard
output is; with --take-back it also takes the terminal back then, as a shell
does, so that the stopped job is in the background. Writes to REPORT, a line
each: "start SETTINGS", "pid PID", "stopped SETTINGS" at every stop, and
"ended STATUS SETTINGS".

usage: foreground.py [--take-back] REPORT COMMAND [ARG]...
"""
import os
import signal
import sys
import termios

TAKE_BACK = sys.argv[1] == "--take-back"
REPORT = sys.argv[2] if TAKE_BACK else sys.argv[1]
COMMAND = sys.argv[3:] if TAKE_BACK else sys.argv[2:]


def report(*words):
    with open(REPORT, "a") as out:
        out.write(" ".join(str(word) for word in words) + "\n")


def settings():
    return repr(termios.tcgetattr(0))


def give_terminal_to(group):
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    os.tcsetpgrp(0, group)
    signal.signal(signal.SIGTTOU, signal.SIG_DFL)


def main():
    report("start", settings())
    pid = os.fork()
    if pid == 0:
        os.setpgid(0, 0)
        give_terminal_to(os.getpgrp())
        os.execv(COMMAND[0], COMMAND)
    report("pid", pid)
    while True:
        _, status = os.waitpid(pid, os.WUNTRACED)
        if os.WIFSTOPPED(status):
            if TAKE_BACK:
                give_terminal_to(os.getpgrp())
            with open("/dev/tty", "wb", buffering=0) as terminal:
                terminal.write(b"\n[stopped]\n")
            report("stopped", settings())
        else:
            report("ended", os.waitstatus_to_exitcode(status), settings())
            return


main()
