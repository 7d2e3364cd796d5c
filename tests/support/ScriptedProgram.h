// The program of a native edition with scripted dice, for recorded sessions
// that fight: each edition's test build has a main() that hands its own way
// of playing to runScripted().
#pragma once

#include <functional>

#include "CommandLineStyle.h"
#include "GameStart.h"
#include "Playthrough.h"

// Plays one game from `start` with the dice `makeDice` makes; returns the
// exit status.
using ScriptedPlay = std::function<int(GameStart& start,
                                       const Playthrough::DiceMaker& makeDice)>;

// Reads the rolls from the file named by the first argument, runs the
// program with the rest as its own arguments, in the edition's style, and
// insists that the session used every roll. Returns the exit status: the
// game's, or 2 for a rolls file that cannot be read, 3 for rolls left
// unused.
int runScripted(int argc, char** argv, const ScriptedPlay& play,
                const CommandLineStyle& style = {});
