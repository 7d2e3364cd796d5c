// Walking the dungeon: exits, enemies in the way and riddle doors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFakes.h"
#include "Movement.h"
#include "Output.h"
#include "Riddle.h"
#include "Room.h"

namespace {

// Fixture for walking. A test sets `player.currentRoom`, moves through move(), which returns
// everything written, and compares that with shown(), the text of the room expected. The expected
// room is drawn by showRoom() itself, so these tests check which room appears and when, not its
// wording. Moves change the player and the rooms, so the steps of a test build on each other.
class MovementTest : public ::testing::Test {
 protected:
  using Lines = std::vector<std::string>;

  // Moves once with `typed` at its prompt, if any (none: the end of input);
  // returns what was written.
  std::string move(Direction direction, Lines typed = {}) {
    const std::string written =
        game.play(movePlayer(player, direction), std::move(typed));
    EXPECT_TRUE(game.ended);
    return written;
  }

  std::string shown(const Room* room) {
    // An Output of its own keeps the expected text apart from what the game writes.
    Output out;
    showRoom(room, out);
    return out.take();
  }

  ScriptedPlayer game;
  Player& player = game.player;
  // Taken while the player still stands at the start; later moves change player.currentRoom but
  // not these pointers. The order of the declarations matters, as each initializer uses the one
  // before.
  Room* const entrance = player.currentRoom;
  Room* const hallway = entrance->east;
  Room* const barracks = hallway->east;
};

const char kRiddleAsked[] =
    "\nThere seems to be a magical enscription in the door with the following "
    "riddle.\n"
    "You heard me before, yet you hear me again. Then I die, 'til you call me "
    "again. What am I?\n"
    "\nWhat is Your Answer: ";

}  // namespace

TEST_F(MovementTest, OpenExitMovesAndShowsTheNewRoom) {
  EXPECT_EQ(move(Direction::East), shown(hallway));
  EXPECT_EQ(player.currentRoom, hallway);
  EXPECT_EQ(move(Direction::West), shown(entrance));
}

TEST_F(MovementTest, NoExitComesBeforeTheEnemyBlock) {
  EXPECT_EQ(move(Direction::West), "\nThere is no room in this direction!!\n");
  // Set directly instead of walking there. The armory's only exit leads south, so north tests a
  // wall and south an exit, both with the guardian present.
  player.currentRoom = entrance->north;  // the armory and its guardian
  EXPECT_EQ(move(Direction::North), "\nThere is no room in this direction!!\n");
  EXPECT_EQ(move(Direction::South),
            "\nYou can't leave. A monster will attack you!\n");
  EXPECT_EQ(player.currentRoom, entrance->north);
}

TEST_F(MovementTest, EnemyBlockComesBeforeTheRiddle) {
  player.currentRoom = hallway;
  // Borrows the armory's guardian, since no room on the way to a riddle door has an enemy next to
  // the hallway's own exits.
  hallway->enemy = entrance->north->enemy;
  hallway->hasEnemy = true;
  // The right answer is on offer, yet no riddle text appears and the riddle stays unsolved: the
  // move is refused before the door is looked at.
  EXPECT_EQ(move(Direction::East, {"echo"}),
            "\nYou can't leave. A monster will attack you!\n");
  EXPECT_FALSE(barracks->riddle->solved);
  // Undoes the loan, so that only the armory points to the guardian when the fixture is torn down.
  hallway->hasEnemy = false;
  hallway->enemy = nullptr;
}

TEST_F(MovementTest, WrongAnswersKeepTheDoorShutAndShowTheRoomAgain) {
  player.currentRoom = hallway;
  for (const Lines& typed :
       {Lines{"Echo"}, Lines{"echo "}, Lines{" echo"}, Lines{""}, Lines{}}) {
    SCOPED_TRACE(typed.empty() ? "(end)" : typed.front());
    // A wrong answer leaves player and riddle unchanged, so each line in the loop meets the same
    // closed door. No line at all counts as an empty answer.
    EXPECT_EQ(move(Direction::East, typed),
              std::string(kRiddleAsked) +
                  "\nSorry that is the wrong answer the passage way does not "
                  "open.\n" +
                  shown(hallway));
    EXPECT_EQ(player.currentRoom, hallway);
    EXPECT_FALSE(barracks->riddle->solved);
  }
}

TEST_F(MovementTest, ASolvedRiddleOpensTheRoomForGood) {
  player.currentRoom = hallway;
  EXPECT_EQ(move(Direction::East, {"echo"}),
            std::string(kRiddleAsked) +
                "\nCongatulations you have solved the riddle.\n" +
                shown(barracks));
  EXPECT_TRUE(barracks->riddle->solved);
  EXPECT_EQ(move(Direction::West), shown(hallway)) << "leaving asks nothing";
  // No line is typed here, so a riddle asked again would get an empty answer and end in the
  // hallway with other text.
  EXPECT_EQ(move(Direction::East), shown(barracks)) << "asked only once";
}

TEST_F(MovementTest, TheRiddleBelongsToTheRoomNotTheDoor) {
  // Walk round to the barracks' north door from the bedroom side.
  player.currentRoom = barracks->north;
  // The bedroom has an enemy of its own that would block the way out. Clearing the flag is enough,
  // though the pointer stays set, so movement goes by hasEnemy.
  player.currentRoom->hasEnemy = false;
  move(Direction::South, {"echo"});
  EXPECT_EQ(player.currentRoom, barracks);
  player.currentRoom = hallway;
  // Solved at the north door, the riddle is not asked at the west door either, because both doors
  // look at the same `solved` flag in the barracks.
  EXPECT_EQ(move(Direction::East), shown(barracks));
}
