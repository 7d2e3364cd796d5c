// A whole game: start-up, then the command loop, a turn at a time, until the
// player quits, wins or loses.
#pragma once

#include "Commands.h"
#include "Task.h"

class Player;

// Prompts for commands until the player quits, wins or loses: a turn at a
// time, each command followed (but quit) by the enemy report and the tests
// for victory and defeat.
Task commandLoop(Player& player);

// A whole game, from the welcome to the end.
Task playGame(Player& player);
