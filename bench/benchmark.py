#!/usr/bin/env python3
"""Prints what the game costs; it measures and reports, it never fails on a
slow machine.

  (a) start-up to exit on "quit": instructions (callgrind) and peak memory,
      each against a minimal C++ program that prints one line;
  (b) one command: instructions and time per command over piped sessions of
      1,000 to 100,000 mixed commands;
  (c) write() calls (strace) against the lines written and lines read, through
      a pipe and on a UTF-8 pseudo-terminal.

usage: bench/benchmark.py [BUILD-DIR]        (default: build)
"""
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
GAME = os.path.join(BUILD, "kings-dungeon")
ENV = dict(os.environ, LC_ALL="C")

# One round of commands that leaves the game as it found it: in the start room,
# with the torch lying there.
ROUND = ["look", "help", "show", "xyzzy", "e", "w", "p", "torch", "d", "torch",
         "u", "torch", "a", "s", "n", "L", "SHOW INVENTORY"]


def session(lines):
    typed = (ROUND * (lines // len(ROUND) + 1))[:lines]
    return ("\n".join(typed) + "\nquit\n").encode()


def instructions(program, stdin=b""):
    result = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program],
        input=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=ENV, check=True)
    return int(re.search(rb"Collected : (\d+)", result.stderr).group(1))


def peak_kib(program, stdin=b""):
    """Least peak resident memory of five runs, as GNU time reports it (a
    process forked from this one would count Python's memory as its own)."""
    best = None
    for _ in range(5):
        with tempfile.NamedTemporaryFile() as report:
            subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, program],
                           input=stdin, stdout=subprocess.DEVNULL, env=ENV, check=True)
            kib = int(open(report.name).read().split()[-1])
        best = kib if best is None else min(best, kib)
    return best


def seconds(program, stdin):
    best = None
    for _ in range(3):
        start = time.perf_counter()
        subprocess.run([program], input=stdin, stdout=subprocess.DEVNULL, env=ENV, check=True)
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


def writes_through_pipe(stdin):
    with tempfile.NamedTemporaryFile() as trace:
        result = subprocess.run(
            ["strace", "-qq", "-e", "trace=write", "-e", "signal=none", "-o", trace.name, GAME],
            input=stdin, stdout=subprocess.PIPE, env=ENV, check=True)
        calls = sum(1 for line in open(trace.name) if line.startswith("write(1,"))
    return calls, result.stdout


def writes_on_terminal(stdin):
    """The same session typed on a UTF-8 pseudo-terminal, a line at a time."""
    with tempfile.NamedTemporaryFile() as trace:
        pid, master = pty.fork()
        if pid == 0:
            os.environ["LC_ALL"] = "C.UTF-8"
            os.execvp("strace", ["strace", "-qq", "-e", "trace=write", "-e", "signal=none",
                                 "-o", trace.name, GAME])
        output = bytearray()

        def read_prompt():
            # Every prompt ends in ": " and is the last thing written before
            # the game waits.
            while not output.endswith(b": ") and not output.endswith(b". . . "):
                if not select.select([master], [], [], 10)[0]:
                    raise RuntimeError("the game stopped answering")
                output.extend(os.read(master, 65536))
            del output[:]

        read_prompt()
        os.write(master, b" ")
        for line in stdin.splitlines():
            read_prompt()
            os.write(master, line + b"\r")
        while True:
            try:
                if not os.read(master, 65536):
                    break
            except OSError:
                break
        os.waitpid(pid, 0)
        calls = sum(1 for line in open(trace.name) if line.startswith("write(1,"))
    return calls


def main():
    if not os.path.exists(GAME):
        sys.exit("build the game first: cmake -S . -B build && cmake --build build")
    for tool in ("valgrind", "strace", "/usr/bin/time"):
        if not shutil.which(tool):
            sys.exit("the benchmark needs %s (Debian packages valgrind, strace, time)" % tool)
    work = tempfile.mkdtemp()
    try:
        hello = os.path.join(work, "hello")
        subprocess.run(["c++", "-std=c++20", "-O2", "-g", os.path.join(ROOT, "bench", "hello.cpp"),
                        "-o", hello], check=True)
        # The same program with the game's libraries loaded (libedit and
        # what it needs), where they are installed.
        libraries = subprocess.run(["pkg-config", "--libs", "libedit"], capture_output=True,
                                   text=True).stdout.split()
        hello_libraries = os.path.join(work, "hello-libraries")
        if libraries:
            subprocess.run(["c++", "-std=c++20", "-O2", "-g", os.path.join(ROOT, "bench", "hello.cpp"),
                            "-Wl,--no-as-needed", *libraries, "-o", hello_libraries], check=True)
        cpu = subprocess.run(["sh", "-c", "grep -m1 'model name' /proc/cpuinfo | cut -d: -f2"],
                             capture_output=True, text=True).stdout.strip()
        build_type = re.search(r"CMAKE_BUILD_TYPE:STRING=(.*)",
                               open(os.path.join(BUILD, "CMakeCache.txt")).read()).group(1)
        print("machine: %s, %d cores; %s; game built %s" % (
            cpu, os.cpu_count(),
            subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout.splitlines()[0],
            build_type or "without a build type"))

        print("\n(a) start-up to exit on \"quit\"")
        quit_only = b"quit\n"
        game_i, hello_i = instructions(GAME, quit_only), instructions(hello)
        game_m, hello_m = peak_kib(GAME, quit_only), peak_kib(hello)
        print("  instructions: game %d, one-line C++ program %d, ratio %.3f"
              % (game_i, hello_i, game_i / hello_i))
        if libraries:
            same_i = instructions(hello_libraries)
            print("                the same program with the game's libraries (%s) %d, ratio %.3f"
                  % (" ".join(libraries), same_i, game_i / same_i))
        print("  peak memory:  game %d KiB, one-line C++ program %d KiB, ratio %.3f"
              % (game_m, hello_m, game_m / hello_m))

        print("\n(b) one command, piped sessions of mixed commands")
        for lines in (1000, 10000, 100000):
            typed = session(lines)
            per_i = (instructions(GAME, typed) - game_i) / lines
            per_t = (seconds(GAME, typed) - seconds(GAME, quit_only)) / lines
            print("  %7d commands: %8.0f instructions and %6.2f microseconds a command"
                  % (lines, per_i, per_t * 1e6))

        print("\n(c) write() calls to standard output")
        typed = session(10000)
        calls, output = writes_through_pipe(typed)
        lines_out, reads = output.count(b"\n"), typed.count(b"\n") + 1
        print("  through a pipe, 10000 commands: %d writes for %d bytes in %d lines, %d reads"
              % (calls, len(output), lines_out, reads))
        print("    %.2f writes a command, %.1f bytes a write; the game flushes only before "
              "a read: %d writes for %d reads" % (calls / 10000, len(output) / calls, calls,
                                                 reads))
        small = session(1000)
        pipe_calls, _ = writes_through_pipe(small)
        tty_calls = writes_on_terminal(small)
        print("  1000 commands: %d writes through a pipe, %d on a UTF-8 terminal (there the "
              "line editor also draws each prompt and echoes each key)" % (pipe_calls, tty_calls))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
