// The game itself: start-up, the command loop and its commands, and walking
// between rooms. It reads through the input in use (PlayerInput.h) and writes
// to std::cout, whatever front end stands behind them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class Player;
class Room;

enum class Direction { North, East, South, West };

enum class Command {
  West,
  North,
  East,
  South,
  Look,
  PickUp,
  Drop,
  Show,
  Use,
  Attack,
  Quit,
  Help,
  Unknown,
};

// Writes a room's name, description and items.
void showRoom(const Room* room);

// Follows the current room's exit in the given direction, unless there is no
// exit or a living enemy blocks the way, and asks the riddle of a sealed room.
void movePlayer(Player& player, Direction direction);

// Matches a typed command line, ignoring the case of ASCII letters only.
Command parseCommand(const std::string& getInput);

// Runs one command and what follows it every turn (the enemy report and the
// tests for victory and defeat). Returns false once the game is over.
bool playTurn(Player& player, Command command);

// What Tab completes at the command prompt: every command's full name.
const std::vector<std::string_view>& commandNames();

// Prompts for commands until the player quits, wins or loses, or input ends.
void commandLoop(Player& player);

// A whole game, from the welcome to the end, with dice seeded from `seed`.
void playGame(unsigned seed);
