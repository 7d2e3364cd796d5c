// The game itself: start-up, the command loop and its commands, and walking
// between rooms. main() only hands control to runGame().
#pragma once

#include <string>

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

// Which of the standard streams are terminals; the pause and the end-of-input
// newline only make sense on one.
struct Terminal {
  bool input = false;
  bool output = false;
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

// Prompts for commands until the player quits, wins or loses, or input ends.
void commandLoop(Player& player, const Terminal& terminal);

// A whole game on the standard streams, from the welcome to the end.
void playGame(const Terminal& terminal);

// The program: sets up the console, plays one game, returns the exit status.
int runGame();
