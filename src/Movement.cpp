#include "Movement.h"

#include <iostream>
#include <string>

#include "Player.h"
#include "PlayerInput.h"
#include "Riddle.h"
#include "Room.h"

namespace {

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

}  // namespace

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
