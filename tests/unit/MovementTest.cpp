// Walking the dungeon: exits, enemies in the way and riddle doors.
#include <gtest/gtest.h>

#include <string>

#include "Movement.h"
#include "Player.h"
#include "RedirectStreams.h"
#include "Riddle.h"
#include "Room.h"
#include "TestSeams.h"

namespace {

class MovementTest : public ::testing::Test {
 protected:
  // Moves once with `typed` waiting at any prompt; returns what was written.
  std::string move(Direction direction, const std::string& typed = "") {
    TestSeams seams(typed);
    movePlayer(player, direction);
    return seams.takeOutput();
  }

  std::string shown(const Room* room) {
    RedirectStreams streams;
    showRoom(room);
    return streams.takeOutput();
  }

  Player player;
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
  player.currentRoom = entrance->north;  // the armory and its guardian
  EXPECT_EQ(move(Direction::North), "\nThere is no room in this direction!!\n");
  EXPECT_EQ(move(Direction::South),
            "\nYou can't leave. A monster will attack you!\n");
  EXPECT_EQ(player.currentRoom, entrance->north);
}

TEST_F(MovementTest, EnemyBlockComesBeforeTheRiddle) {
  player.currentRoom = hallway;
  hallway->enemy = entrance->north->enemy;
  hallway->hasEnemy = true;
  EXPECT_EQ(move(Direction::East, "echo\n"),
            "\nYou can't leave. A monster will attack you!\n");
  EXPECT_FALSE(barracks->riddle->solved);
  hallway->hasEnemy = false;
  hallway->enemy = nullptr;
}

TEST_F(MovementTest, WrongAnswersKeepTheDoorShutAndShowTheRoomAgain) {
  player.currentRoom = hallway;
  for (const char* typed : {"Echo\n", "echo \n", " echo\n", "\n", ""}) {
    SCOPED_TRACE(typed);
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
  EXPECT_EQ(move(Direction::East, "echo\n"),
            std::string(kRiddleAsked) +
                "\nCongatulations you have solved the riddle.\n" +
                shown(barracks));
  EXPECT_TRUE(barracks->riddle->solved);
  EXPECT_EQ(move(Direction::West), shown(hallway)) << "leaving asks nothing";
  EXPECT_EQ(move(Direction::East), shown(barracks)) << "asked only once";
}

TEST_F(MovementTest, TheRiddleBelongsToTheRoomNotTheDoor) {
  // Walk round to the barracks' north door from the bedroom side.
  player.currentRoom = barracks->north;
  player.currentRoom->hasEnemy = false;
  move(Direction::South, "echo\n");
  EXPECT_EQ(player.currentRoom, barracks);
  player.currentRoom = hallway;
  EXPECT_EQ(move(Direction::East), shown(barracks));
}
