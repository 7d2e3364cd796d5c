// The program as a command, the same in every native edition: its options,
// then one game, and the exit status.
#pragma once

#include <functional>

#include "CommandLineStyle.h"

// The program's name as a command: in its messages, and for the line editor.
inline constexpr const char* kProgramName = "kings-dungeon";

// Plays one game with dice seeded from `seed`; returns the exit status.
using PlayFunction = std::function<int(unsigned seed)>;

// Runs the command line, in the edition's style: --help, --version, a
// mistake, or a game played by `play`, seeded by --seed or else by the
// clock. The status is 0 when the game has ended, 1 when its output could
// not be written, 2 for a mistake on the command line.
int runProgram(int argc, char* argv[], PlayFunction play,
               const CommandLineStyle& style = {});

// Says on standard error that the output could not be written, with the errno
// of the failed write; returns the status for it, 1.
int reportWriteError(int error);
