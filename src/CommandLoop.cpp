/*
 * Runs a game as coroutines: playGame shows the welcome and the first room, then awaits
 * commandLoop until the game ends. Each turn waits for a line, turns it into a Command and acts on
 * the player, whose current room then decides what is reported and whether the game is over. Moves
 * and item commands are awaited, so the turn's report comes only once they are done.
 */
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

// Names the living enemy standing in the room, if there is one.
void reportEnemy(const Room* room, Output& out) {
  // hasEnemy alone guards the pointer, so it may be true only while enemy is set.
  if (!room->hasEnemy) return;
  out << "\nYou also see the following enemies.\n";
  out << "\n" << room->enemy->name << "\n" << room->enemy->description << '\n';
}

// Victory and defeat are only decided where an enemy stands, alive or not.
bool gameIsOver(const Player& player, Output& out) {
  const Enemy* enemy = player.currentRoom->enemy;
  if (enemy == nullptr) return false;
  // Tested before the player's health, so a dragon and a player who are both down at the end of a
  // turn count as a victory.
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

Task commandLoop(Player& player) {
  Output& out = player.dialogue.out;
  for (bool over = false; !over;) {
    const std::string getInput = co_await player.dialogue.ask(commandPrompt());
    // One turn: the command, then (but after quit) the enemy report and
    // the tests for victory and defeat.
    switch (parseCommand(getInput)) {
      case Command::West:
        co_await movePlayer(player, Direction::West);
        break;
      case Command::North:
        co_await movePlayer(player, Direction::North);
        break;
      case Command::East:
        co_await movePlayer(player, Direction::East);
        break;
      case Command::South:
        co_await movePlayer(player, Direction::South);
        break;
      case Command::Look:
        showRoom(player.currentRoom, out);
        break;
      case Command::PickUp:
        co_await player.pickUpItem();
        break;
      case Command::Drop:
        co_await player.dropItem();
        break;
      case Command::Show:
        player.showStats();
        break;
      case Command::Use:
        co_await player.useItem();
        break;
      case Command::Attack:
        attack(player);
        break;
      case Command::Help:
        showHelp(out);
        break;
      case Command::Quit:
        // Leaves before the report and the end tests, so quitting prints nothing more here.
        co_return;
      case Command::Unknown:
        out << "\nI do not Know that command!!\n";
        break;
    }
    // Reads currentRoom afresh: after a move, the report and the end tests concern the room the
    // player is in now.
    reportEnemy(player.currentRoom, out);
    over = gameIsOver(player, out);
  }
}

Task playGame(Player& player) {
  Output& out = player.dialogue.out;
  out << "Welcome Adventurer!! \n\nYou have been hired to clear this dungeon "
         "by the king. \nYou will need to slay the Crimson Dragon and to find "
         "and return the king's magic crown.\n\n";
  co_await player.dialogue.pause();
  // commandLoop prompts before it shows a room, so the first one is shown here.
  showRoom(player.currentRoom, out);
  co_await commandLoop(player);
}
