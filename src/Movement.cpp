#include "Movement.h"

#include <string>

#include "Dialogue.h"
#include "Player.h"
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

// Writes the riddle at a sealed door and waits for the answer.
Dialogue::LineAsked askRiddle(const Riddle& riddle, Dialogue& dialogue) {
  dialogue.out << "\nThere seems to be a magical enscription in the door with "
                  "the following riddle.\n";
  dialogue.out << riddle.question << '\n';
  // An answer is never completed or recalled: that would give it away.
  return dialogue.ask({.prompt = "\nWhat is Your Answer: "});
}

// Says whether the answer opened the door; true once it has.
bool solveRiddle(Riddle& riddle, const std::string& getAnswer, Output& out) {
  if (!riddle.checkAnswer(getAnswer)) {
    out << "\nSorry that is the wrong answer the passage way does not open.\n";
    return false;
  }
  out << "\nCongatulations you have solved the riddle.\n";
  riddle.solved = true;
  return true;
}

}  // namespace

Task movePlayer(Player& player, Direction direction) {
  Output& out = player.dialogue.out;
  Room* target = exitOf(player.currentRoom, direction);
  if (target == nullptr) {
    out << "\nThere is no room in this direction!!\n";
    co_return;
  }
  if (player.currentRoom->hasEnemy) {
    out << "\nYou can't leave. A monster will attack you!\n";
    co_return;
  }
  Riddle* riddle = target->riddle;
  if (riddle != nullptr && !riddle->solved) {
    const std::string getAnswer = co_await askRiddle(*riddle, player.dialogue);
    if (!solveRiddle(*riddle, getAnswer, out)) {
      showRoom(player.currentRoom, out);
      co_return;
    }
  }
  player.currentRoom = target;
  showRoom(player.currentRoom, out);
}
