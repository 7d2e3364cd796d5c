#include "CommandLoop.h"

#include <string>

#include "Dialogue.h"
#include "Enemy.h"
#include "Movement.h"
#include "Player.h"
#include "Room.h"

namespace {

const char* const kWinningEnemy = "Crimson Dragon";

void attack(Player& player) {
  Enemy* enemy = player.currentRoom->enemy;
  if (enemy == nullptr) {
    player.dialogue.out << "No enemies to attack here.\n";
    return;
  }
  player.attackEnemy(enemy);
}

Task runCommand(Player& player, Command command) {
  Output& out = player.dialogue.out;
  switch (command) {
    case Command::West:
      co_return co_await movePlayer(player, Direction::West);
    case Command::North:
      co_return co_await movePlayer(player, Direction::North);
    case Command::East:
      co_return co_await movePlayer(player, Direction::East);
    case Command::South:
      co_return co_await movePlayer(player, Direction::South);
    case Command::Look:
      co_return showRoom(player.currentRoom, out);
    case Command::PickUp:
      co_return co_await player.pickUpItem();
    case Command::Drop:
      co_return co_await player.dropItem();
    case Command::Show:
      co_return player.showStats();
    case Command::Use:
      co_return co_await player.useItem();
    case Command::Attack:
      co_return attack(player);
    case Command::Help:
      co_return showHelp(out);
    case Command::Quit:
      co_return;
    case Command::Unknown:
      out << "\nI do not Know that command!!\n";
      co_return;
  }
}

// Names the living enemy standing in the room, if there is one.
void reportEnemy(const Room* room, Output& out) {
  if (!room->hasEnemy) return;
  out << "\nYou also see the following enemies.\n";
  out << "\n" << room->enemy->name << "\n" << room->enemy->description << '\n';
}

// Victory and defeat are only decided where an enemy stands, alive or not.
bool gameIsOver(const Player& player, Output& out) {
  const Enemy* enemy = player.currentRoom->enemy;
  if (enemy == nullptr) return false;
  if (enemy->name == kWinningEnemy && !enemy->isAlive()) {
    out << "\n\nCongratulations you have defeated the evil Crimson Dragon and "
           "have cleared the game.\n";
    return true;
  }
  if (player.health <= 0) {
    out << "\n\nGame Over!!\n";
    return true;
  }
  return false;
}

LineRequest commandPrompt() {
  return {.prompt = "\nplease enter a command: ",
          .asked = Asked::Command,
          .choices = commandNames(),
          .letterCase = LetterCase::Ignored};
}

}  // namespace

Task playTurn(Player& player, Command command, bool& goesOn) {
  co_await runCommand(player, command);
  if (command == Command::Quit) {
    goesOn = false;
    co_return;
  }
  Output& out = player.dialogue.out;
  reportEnemy(player.currentRoom, out);
  goesOn = !gameIsOver(player, out);
}

Task commandLoop(Player& player) {
  for (bool goesOn = true; goesOn;) {
    const std::string getInput = co_await player.dialogue.ask(commandPrompt());
    co_await playTurn(player, parseCommand(getInput), goesOn);
  }
}

Task playGame(Player& player) {
  Output& out = player.dialogue.out;
  out << "Welcome Adventurer!! \n\nYou have been hired to clear this dungeon "
         "by the king. \nYou will need to slay the Crimson Dragon and to find "
         "and return the king's magic crown.\n\n";
  co_await player.dialogue.pause();
  showRoom(player.currentRoom, out);
  co_await commandLoop(player);
}
