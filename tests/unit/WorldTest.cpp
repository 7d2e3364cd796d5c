// The world objects on their own: enemy health, riddle answers, room display.
#include <gtest/gtest.h>

#include "Enemy.h"
#include "Output.h"
#include "Riddle.h"
#include "Room.h"

TEST(EnemyTest, IsAliveOnlyAboveZeroHealth) {
  const struct {
    int health;
    bool alive;
  } cases[] = {{1, true}, {0, false}, {-2, false}, {120, true}};
  for (const auto& c : cases) {
    Enemy enemy("Rat", "A rat.", c.health, 1);
    EXPECT_EQ(enemy.isAlive(), c.alive) << "health " << c.health;
  }
}

// The damage is subtracted in full, so 3 health less 5 leaves -2 in the field. Code that shows or
// compares health after a blow must expect a negative number.
TEST(EnemyTest, TakeDamageHasNoFloor) {
  Enemy enemy("Rat", "A rat.", 3, 1);
  enemy.takeDamage(5);
  EXPECT_EQ(enemy.health, -2);
  EXPECT_FALSE(enemy.isAlive());
}

TEST(RiddleTest, AcceptsOnlyTheExactAnswer) {
  Riddle riddle("What answers back?", "echo");
  EXPECT_TRUE(riddle.checkAnswer("echo"));
  // The match takes in the whole string, letter case and every byte of it: a prefix, a longer
  // word, a space at either end and a trailing carriage return all fail. Tidying up typed text is
  // therefore the caller's work, before checkAnswer.
  for (const char* wrong :
       {"Echo", "ECHO", " echo", "echo ", "", "echoes", "ech", "echo\r"}) {
    EXPECT_FALSE(riddle.checkAnswer(wrong)) << '"' << wrong << '"';
  }
  EXPECT_FALSE(riddle.solved) << "checking an answer must not solve it";
}

TEST(RoomTest, NewRoomIsEmptyAndShowsNameAndDescriptionOnly) {
  // The newline in front belongs to the name and is shown with it. With no items, displayItems
  // writes nothing, not even its heading.
  Room room("\nCell", "Bare walls.");
  EXPECT_EQ(room.north, nullptr);
  EXPECT_EQ(room.east, nullptr);
  EXPECT_EQ(room.south, nullptr);
  EXPECT_EQ(room.west, nullptr);
  EXPECT_EQ(room.riddle, nullptr);
  EXPECT_EQ(room.enemy, nullptr);
  EXPECT_FALSE(room.hasEnemy);
  Output out;
  room.displayName(out);
  room.displayDescription(out);
  room.displayItems(out);
  EXPECT_EQ(out.take(), "\nCell\nBare walls.\n");
}

TEST(RoomTest, ListsItemNamesInOrderDuplicatesIncluded) {
  Room room("\nCell", "Bare walls.");
  room.items.emplace_back("potion", " - first");
  room.items.emplace_back("rope", " - second");
  room.items.emplace_back("potion", " - third");
  Output out;
  room.displayItems(out);
  // Names appear one to a line in the order they were added, without their descriptions, and the
  // two potions are not merged.
  EXPECT_EQ(out.take(), "\nItems of Intrest: \n\npotion\nrope\npotion\n");
}
