"""Runs a command as the foreground job of this terminal, as a job-control
shell would, but leaves the terminal's settings alone when the job stops, so
that what the job itself leaves behind can be seen. Like a shell it writes a
line on the terminal when the job stops ("[stopped]"), whatever its standard
output is. Writes to REPORT, a line each: "start
SETTINGS", "pid PID", "stopped SETTINGS" at every stop, and "ended STATUS
SETTINGS".

usage: foreground.py REPORT COMMAND [ARG]...
"""
import os
import signal
import sys
import termios


def report(*words):
    with open(sys.argv[1], "a") as out:
        out.write(" ".join(str(word) for word in words) + "\n")


def settings():
    return repr(termios.tcgetattr(0))


def main():
    command = sys.argv[2:]
    report("start", settings())
    pid = os.fork()
    if pid == 0:
        os.setpgid(0, 0)
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        os.tcsetpgrp(0, os.getpgrp())
        signal.signal(signal.SIGTTOU, signal.SIG_DFL)
        os.execv(command[0], command)
    report("pid", pid)
    while True:
        _, status = os.waitpid(pid, os.WUNTRACED)
        if os.WIFSTOPPED(status):
            with open("/dev/tty", "wb", buffering=0) as terminal:
                terminal.write(b"\n[stopped]\n")
            report("stopped", settings())
        else:
            report("ended", os.waitstatus_to_exitcode(status), settings())
            return


main()
