// A whole game: start-up, then the command loop, a turn at a time, until the
// player quits, wins or loses, or input ends.
#pragma once

#include "Commands.h"

class Dice;
class Player;
class PlayerInput;

// Runs one command and what follows it every turn (the enemy report and the
// tests for victory and defeat). Returns false once the game is over.
bool playTurn(Player& player, Command command);

// Prompts for commands until the player quits, wins or loses, or input ends.
void commandLoop(Player& player);

// A whole game, from the welcome to the end, reading its lines from `input`
// and rolling `dice`.
void playGame(PlayerInput& input, Dice& dice);
