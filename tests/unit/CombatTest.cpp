// Fights with scripted rolls: who strikes when, for how much, and how it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Enemy.h"
#include "GameFakes.h"
#include "Room.h"

namespace {

// Plays whole fights against a fixed list of d20 rolls and compares the complete transcript, which
// pins both the order of the blows and their size. A test puts an enemy on its own stack, passes
// it to fight(), and then checks the health and the room that the fight left behind. The player
// swings first and each swing takes one roll: 10 still misses, 11 hits.
class CombatTest : public ::testing::Test {
 protected:
  // Stands `enemy` in the player's room and fights it with exactly the given
  // rolls, returning what the fight wrote.
  std::string fight(Enemy& enemy, std::vector<int> rolls) {
    player.currentRoom->enemy = &enemy;
    player.currentRoom->hasEnemy = enemy.isAlive();
    game.dice.script(std::move(rolls));
    player.attackEnemy(&enemy);
    EXPECT_EQ(game.dice.rollsLeft(), 0u)
        << "the fight drew fewer rolls than scripted";
    // Several tests fight more than once and compare each fight's text alone, so this must return
    // only what was written since the last call.
    return game.written();
  }

  // The enemies are locals of the test bodies and are gone by now, so the room must not keep a
  // pointer to one.
  void TearDown() override {
    player.currentRoom->enemy = nullptr;
    player.currentRoom->hasEnemy = false;
  }

  ScriptedPlayer game;
  Player& player = game.player;
};

}  // namespace

TEST_F(CombatTest, ElevenAndAboveHitsAndTheKillingBlowGetsNoAnswer) {
  Enemy rat("Rat", "", 10, 4);
  EXPECT_EQ(fight(rat, {10, 10, 11, 11, 1, 20, 20}),
            "You swing and miss the Rat\n"
            "Rat swings and misses!\n"
            "You attack the Rat for 5 damage.\n"
            "Rat attacks you for 4 damage.\n"
            "You swing and miss the Rat\n"
            "Rat attacks you for 4 damage.\n"
            "You attack the Rat for 5 damage.\n"
            "You defeated the Rat!\n");
  EXPECT_EQ(rat.health, 0);
  EXPECT_EQ(player.health, 92);
  EXPECT_FALSE(player.currentRoom->hasEnemy);
  EXPECT_EQ(player.currentRoom->enemy, &rat) << "the body stays in the room";
}

TEST_F(CombatTest, SwordDoublesTheBlowAndOverkillLeavesNegativeHealth) {
  Enemy imp("Imp", "", 7, 1);
  // The blow takes off the full attack value without stopping at zero: 7 - 10 leaves -3.
  player.attack = 10;
  EXPECT_EQ(fight(imp, {15}),
            "You attack the Imp for 10 damage.\nYou defeated the Imp!\n");
  EXPECT_EQ(imp.health, -3);
}

TEST_F(CombatTest, AHitToExactlyZeroHealthEndsTheFight) {
  Enemy dragon("Crimson Dragon", "", 120, 14);
  player.health = 14;
  EXPECT_EQ(fight(dragon, {1, 11}),
            "You swing and miss the Crimson Dragon\n"
            "Crimson Dragon attacks you for 14 damage.\n"
            "You have been defeated...\n");
  EXPECT_EQ(player.health, 0);
  EXPECT_TRUE(dragon.isAlive());
  EXPECT_TRUE(player.currentRoom->hasEnemy);
}

// Damage is the enemy's attack less the armour class, with no floor at zero: 3 - 5 gives -2, and
// taking -2 from 100 leaves 102.
TEST_F(CombatTest, ArmourAboveTheEnemyAttackHealsAndEqualArmourBlocks) {
  const struct {
    int armorClass;
    int attack;
    const char* report;
    int healthAfter;
  } cases[] = {
      {5, 3, "Foe attacks you for -2 damage.\n", 102},
      {7, 3, "Foe attacks you for -4 damage.\n", 104},
      {7, 7, "Foe attacks you for 0 damage.\n", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    Enemy foe("Foe", "", 5, c.attack);
    // The cases share one player, so health lost or gained in the last case must be undone.
    player.health = 100;
    player.armorClass = c.armorClass;
    EXPECT_EQ(fight(foe, {2, 12, 12}),
              std::string("You swing and miss the Foe\n") + c.report +
                  "You attack the Foe for 5 damage.\nYou defeated the Foe!\n");
    EXPECT_EQ(player.health, c.healthAfter);
  }
}

// Neither fight draws a roll. A dead enemy ends it silently, while a player at zero health still
// gets the defeat line.
TEST_F(CombatTest, NoExchangeWithADeadEnemyOrAFallenPlayer) {
  Enemy dead("Ghoul", "", 0, 9);
  EXPECT_EQ(fight(dead, {}), "");

  Enemy alive("Ghoul", "", 10, 9);
  player.health = 0;
  EXPECT_EQ(fight(alive, {}), "You have been defeated...\n");
  EXPECT_EQ(alive.health, 10);
}
