#include "Game.h"

#include <iostream>
#include <string_view>
#include <utility>

#include "Dice.h"
#include "Enemy.h"
#include "Player.h"
#include "PlayerInput.h"
#include "Riddle.h"
#include "Room.h"

namespace {

// Matched in this order against the whole lower-cased line.
// clang-format off
constexpr std::pair<std::string_view, Command> kCommandTable[] = {
    {"west", Command::West},        {"w", Command::West},
    {"north", Command::North},      {"n", Command::North},
    {"east", Command::East},        {"e", Command::East},
    {"south", Command::South},      {"s", Command::South},
    {"look", Command::Look},        {"l", Command::Look},
    {"pick up", Command::PickUp},   {"pick", Command::PickUp}, {"p", Command::PickUp},
    {"drop", Command::Drop},        {"d", Command::Drop},
    {"show inventory", Command::Show}, {"show", Command::Show},
    {"use", Command::Use},          {"u", Command::Use},
    {"attack", Command::Attack},    {"a", Command::Attack},
    {"quit", Command::Quit},        {"q", Command::Quit},
    {"help", Command::Help},
};
// clang-format on

constexpr const char* kHelpLines[] = {
    "quit - quit the game.",
    "north - moves the player north.",
    "east - moves the player east.",
    "south - moves the player south.",
    "west - moves the player west.",
    "look - give the room name and description again.",
    "pick up - pick up an item from the room will lead you into a second input "
    "for what item you want.",
    "drop - drops an item from the player inventory into the room.",
    "use - This command is how you use item such as potion and also how you "
    "equip swords, armor, and shields.",
    "show - show the player health and attack as well as the players "
    "inventory.",
    "attack - attacks an enemy in a room.",
    "help - brings up this menu.",
};

const char* const kWinningEnemy = "Crimson Dragon";

std::string toLowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

Room* exitOf(const Room* room, Direction direction) {
  switch (direction) {
    case Direction::North:
      return room->north;
    case Direction::East:
      return room->east;
    case Direction::South:
      return room->south;
    case Direction::West:
      return room->west;
  }
  return nullptr;
}

// Asks the riddle at a sealed door; true once it has been answered.
bool solveRiddle(Riddle& riddle) {
  std::cout << "\nThere seems to be a magical enscription in the door with the "
               "following riddle.\n";
  std::cout << riddle.question << '\n';
  // An answer is never completed or recalled: that would give it away.
  const std::string getAnswer = readLine({.prompt = "\nWhat is Your Answer: "});
  if (!riddle.checkAnswer(getAnswer)) {
    std::cout << "\nSorry that is the wrong answer the passage way does not "
                 "open.\n";
    return false;
  }
  std::cout << "\nCongatulations you have solved the riddle.\n";
  riddle.solved = true;
  return true;
}

void showHelp() {
  std::cout << "\n\n--- List of Comands ---\n";
  for (const char* line : kHelpLines) std::cout << line << '\n';
}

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

void showRoom(const Room* room) {
  room->displayName();
  room->displayDescription();
  room->displayItems();
}

void movePlayer(Player& player, Direction direction) {
  Room* target = exitOf(player.currentRoom, direction);
  if (target == nullptr) {
    std::cout << "\nThere is no room in this direction!!\n";
    return;
  }
  if (player.currentRoom->hasEnemy) {
    std::cout << "\nYou can't leave. A monster will attack you!\n";
    return;
  }
  Riddle* riddle = target->riddle;
  if (riddle != nullptr && !riddle->solved && !solveRiddle(*riddle)) {
    showRoom(player.currentRoom);
    return;
  }
  player.currentRoom = target;
  showRoom(player.currentRoom);
}

Command parseCommand(const std::string& getInput) {
  const std::string inputLower = toLowerAscii(getInput);
  for (const auto& [alias, command] : kCommandTable) {
    if (inputLower == alias) return command;
  }
  return Command::Unknown;
}

bool playTurn(Player& player, Command command) {
  runCommand(player, command);
  if (command == Command::Quit) return false;
  reportEnemy(player.currentRoom);
  return !gameIsOver(player);
}

const std::vector<std::string_view>& commandNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> longer;
    for (const auto& entry : kCommandTable) {
      if (entry.first.size() > 1) longer.push_back(entry.first);
    }
    return longer;
  }();
  return names;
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

void playGame(unsigned seed) {
  Player player;
  seedDice(seed);
  std::cout << "Welcome Adventurer!! \n\nYou have been hired to clear this "
               "dungeon by the king. \nYou will need to slay the Crimson "
               "Dragon and to find and return the king's magic crown.\n\n";
  pauseForPlayer();
  showRoom(player.currentRoom);
  commandLoop(player);
}
