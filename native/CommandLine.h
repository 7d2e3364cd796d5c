// The program as a command, the same in every native edition: its options,
// then one game, and the exit status.
#pragma once

#include <functional>

#include "CommandLineStyle.h"
#include "GameStart.h"

class GameFolder;

// The program's name as a command: in its messages, and for the line editor.
inline constexpr const char* kProgramName = "kings-dungeon";

// Plays one game from `start` (its dice seeded from start.kept.seed); returns
// the exit status.
using PlayFunction = std::function<int(GameStart& start)>;

// Runs the command line, in the edition's style: --help, --version, a
// mistake, --list-games, or a game played by `play`: a new one seeded by
// --seed or else by the clock, or a kept one (--continue, --undo). Games are
// kept in `keptGames` (none where it is null). The status is 0 when the game
// has ended, 1 when its output could not be written, 2 for a mistake on the
// command line or a kept game that cannot go on.
int runProgram(int argc, char* argv[], PlayFunction play,
               const CommandLineStyle& style = {},
               GameFolder* keptGames = nullptr);

// Says on standard error that the output could not be written, with the errno
// of the failed write; returns the status for it, 1.
int reportWriteError(int error);
