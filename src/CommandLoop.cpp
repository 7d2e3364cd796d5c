#include "CommandLoop.h"

#include <iostream>
#include <string>

#include "Enemy.h"
#include "GameSeams.h"
#include "Movement.h"
#include "Player.h"
#include "PlayerInput.h"
#include "Room.h"

namespace {

const char* const kWinningEnemy = "Crimson Dragon";

void attack(Player& player) {
  Enemy* enemy = player.currentRoom->enemy;
  if (enemy == nullptr) {
    std::cout << "No enemies to attack here.\n";
    return;
  }
  player.attackEnemy(enemy);
}

void runCommand(Player& player, Command command) {
  switch (command) {
    case Command::West:
      return movePlayer(player, Direction::West);
    case Command::North:
      return movePlayer(player, Direction::North);
    case Command::East:
      return movePlayer(player, Direction::East);
    case Command::South:
      return movePlayer(player, Direction::South);
    case Command::Look:
      return showRoom(player.currentRoom);
    case Command::PickUp:
      return player.pickUpItem();
    case Command::Drop:
      return player.dropItem();
    case Command::Show:
      return player.showStats();
    case Command::Use:
      return player.useItem();
    case Command::Attack:
      return attack(player);
    case Command::Help:
      return showHelp();
    case Command::Quit:
      return;
    case Command::Unknown:
      std::cout << "\nI do not Know that command!!\n";
      return;
  }
}

// Names the living enemy standing in the room, if there is one.
void reportEnemy(const Room* room) {
  if (!room->hasEnemy) return;
  std::cout << "\nYou also see the following enemies.\n";
  std::cout << "\n"
            << room->enemy->name << "\n"
            << room->enemy->description << '\n';
}

// Victory and defeat are only decided where an enemy stands, alive or not.
bool gameIsOver(const Player& player) {
  const Enemy* enemy = player.currentRoom->enemy;
  if (enemy == nullptr) return false;
  if (enemy->name == kWinningEnemy && !enemy->isAlive()) {
    std::cout
        << "\n\nCongratulations you have defeated the evil Crimson Dragon "
           "and have cleared the game.\n";
    return true;
  }
  if (player.health <= 0) {
    std::cout << "\n\nGame Over!!\n";
    return true;
  }
  return false;
}

}  // namespace

bool playTurn(Player& player, Command command) {
  runCommand(player, command);
  if (command == Command::Quit) return false;
  reportEnemy(player.currentRoom);
  return !gameIsOver(player);
}

void commandLoop(Player& player) {
  const LineRequest request{.prompt = "\nplease enter a command: ",
                            .recall = Recall::Commands,
                            .choices = commandNames(),
                            .letterCase = LetterCase::Ignored};
  std::string getInput;
  // End of input leaves the game as quit does.
  while (readLine(getInput, request)) {
    if (!playTurn(player, parseCommand(getInput))) return;
  }
}

void playGame(PlayerInput& input, Dice& dice) {
  const GameSeams seams(input, dice);
  Player player;
  std::cout << "Welcome Adventurer!! \n\nYou have been hired to clear this "
               "dungeon by the king. \nYou will need to slay the Crimson "
               "Dragon and to find and return the king's magic crown.\n\n";
  input.pause();
  showRoom(player.currentRoom);
  commandLoop(player);
}
