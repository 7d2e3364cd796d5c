// A whole game: start-up, then the command loop, a turn at a time, until the
// player quits, wins or loses.
#pragma once

#include "Commands.h"
#include "Task.h"

class Player;

// Runs one command and what follows it every turn (the enemy report and the
// tests for victory and defeat); `goesOn` is cleared once the game is over.
Task playTurn(Player& player, Command command, bool& goesOn);

// Prompts for commands until the player quits, wins or loses.
Task commandLoop(Player& player);

// A whole game, from the welcome to the end.
Task playGame(Player& player);
