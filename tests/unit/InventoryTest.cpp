// The item commands: moving items as values, equipment bonuses and potions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSeams.h"
#include "LineSource.h"
#include "Player.h"
#include "PlayerInput.h"
#include "RedirectStreams.h"
#include "Room.h"
#include "ScriptedDice.h"
#include "TestSeams.h"

namespace {

class InventoryTest : public ::testing::Test {
 protected:
  // Runs one item command with `typed` as the line typed at its prompt and
  // returns what it wrote.
  template <typename Command>
  std::string run(Command command, const std::string& typed) {
    TestSeams seams(typed);
    std::invoke(command, player);
    return seams.takeOutput();
  }

  std::vector<std::string> names(const std::vector<Item>& items) {
    std::vector<std::string> result;
    for (const Item& item : items) result.push_back(item.name);
    return result;
  }

  void carry(const std::string& name) {
    player.inventory.emplace_back(name, " - " + name);
  }

  Player player;
};

const char kCannotUse[] =
    "\nWhich item would you like to use: You either do not have this item or "
    "this item can not be used in this way.\n";

}  // namespace

TEST_F(InventoryTest, PickUpMovesOnlyTheFirstMatchingItem) {
  Room& room = *player.currentRoom;
  room.items = {Item("potion", " - a"), Item("potion", " - b"),
                Item("rope", " - c"), Item("potion", " - d")};
  EXPECT_EQ(run(&Player::pickUpItem, "potion\n"),
            "\nWhat Item would you like to pick Up: \nYou have picked up the "
            "potion.\n");
  EXPECT_EQ(names(room.items),
            (std::vector<std::string>{"potion", "rope", "potion"}));
  EXPECT_EQ(room.items[0].description, " - b");
  ASSERT_EQ(player.inventory.size(), 1u);
  EXPECT_EQ(player.inventory[0].description, " - a");
}

TEST_F(InventoryTest, PickUpMatchesTheWholeLineAsTyped) {
  for (const char* typed : {"Torch\n", "torch \n", " torch\n", "\n", ""}) {
    EXPECT_EQ(run(&Player::pickUpItem, typed),
              "\nWhat Item would you like to pick Up: \nItem is not found in "
              "this room!\n")
        << '"' << typed << '"';
  }
  EXPECT_TRUE(player.inventory.empty());
  EXPECT_EQ(names(player.currentRoom->items),
            std::vector<std::string>{"torch"});
}

TEST_F(InventoryTest, DropMovesTheFrontItemToTheEndOfTheRoom) {
  carry("health potion");
  carry("rope");
  carry("health potion");
  EXPECT_EQ(run(&Player::dropItem, "health potion\n"),
            "\nWhat Item would you like to drop: \nYou have dropped the health "
            "potion.\n");
  EXPECT_EQ(names(player.inventory),
            (std::vector<std::string>{"rope", "health potion"}));
  EXPECT_EQ(names(player.currentRoom->items),
            (std::vector<std::string>{"torch", "health potion"}));
  EXPECT_EQ(run(&Player::dropItem, "Rope\n"),
            "\nWhat Item would you like to drop: \nYou do not have that item "
            "in your inventory.\n");
}

TEST_F(InventoryTest, EquipmentGivesItsBonusOnceAndDroppingTakesItAway) {
  const struct {
    const char* item;
    const char* message;
    int Player::*figure;
    bool Player::*equipped;
    int bonus;
  } pieces[] = {
      {"sword", "\nYou are now equiped with a sword.\n", &Player::attack,
       &Player::swordEquipped, 5},
      {"armor", "\nYou are now equiped with some armor.\n", &Player::armorClass,
       &Player::armorEquipped, 5},
      {"shield", "\nYou are now equiped with a shield.\n", &Player::armorClass,
       &Player::shieldEquipped, 2},
  };
  for (const auto& piece : pieces) {
    SCOPED_TRACE(piece.item);
    const std::string line = std::string(piece.item) + "\n";
    const int before = player.*piece.figure;
    carry(piece.item);
    EXPECT_EQ(
        run(&Player::useItem, line),
        std::string("\nWhich item would you like to use: ") + piece.message);
    EXPECT_EQ(player.*piece.figure, before + piece.bonus);
    EXPECT_TRUE(player.*piece.equipped);
    EXPECT_EQ(run(&Player::useItem, line), kCannotUse);
    EXPECT_EQ(player.*piece.figure, before + piece.bonus);
    EXPECT_EQ(player.inventory.back().name, piece.item) << "stays carried";

    run(&Player::dropItem, line);
    EXPECT_EQ(player.*piece.figure, before);
    EXPECT_FALSE(player.*piece.equipped);
  }
  EXPECT_EQ(player.attack, 5);
  EXPECT_EQ(player.armorClass, 0);
}

TEST_F(InventoryTest, DroppingUnwornArmorLeavesTheShieldOn) {
  carry("armor");
  carry("shield");
  run(&Player::useItem, "shield\n");
  run(&Player::dropItem, "armor\n");
  EXPECT_EQ(player.armorClass, 2);
  EXPECT_TRUE(player.shieldEquipped);
  EXPECT_FALSE(player.armorEquipped);
}

TEST_F(InventoryTest, PotionHealsWithoutCapAndIsUsedUpFrontFirst) {
  player.inventory = {Item("health potion", " - first"), Item("torch", " - t"),
                      Item("health potion", " - second")};
  EXPECT_EQ(run(&Player::useItem, "health potion\n"),
            "\nWhich item would you like to use: \nHealth Potion has been "
            "used\n");
  EXPECT_EQ(player.health, 120);
  ASSERT_EQ(player.inventory.size(), 2u);
  EXPECT_EQ(player.inventory[1].description, " - second");
  run(&Player::useItem, "health potion\n");
  EXPECT_EQ(player.health, 140);
  EXPECT_EQ(run(&Player::useItem, "health potion\n"), kCannotUse);
  EXPECT_EQ(player.health, 140);
}

TEST_F(InventoryTest, ItemsWithoutAUseStayCarried) {
  carry("torch");
  for (const char* typed : {"torch\n", "Torch\n", "lamp\n", "\n", ""}) {
    EXPECT_EQ(run(&Player::useItem, typed), kCannotUse) << typed;
  }
  EXPECT_EQ(names(player.inventory), std::vector<std::string>{"torch"});
}

TEST_F(InventoryTest, ShowStatsListsFiguresEquipmentAndItems) {
  EXPECT_EQ(run(&Player::showStats, ""),
            "\nYour HP is 100.\n\nYour Attack is 5.\n\nYour AC is 0.\n"
            "\n\nYou have the following Items in you inventory:\n");
  player.inventory = {Item("armor", " - worn"), Item("shield", " - held")};
  player.armorEquipped = player.shieldEquipped = true;
  player.armorClass = 7;
  player.health = -3;
  EXPECT_EQ(run(&Player::showStats, ""),
            "\nYour HP is -3.\n\nYour Attack is 5.\n\nYour AC is 7.\n"
            "You have some armor equiped.\nYou have a shield equiped.\n"
            "\n\nYou have the following Items in you inventory:\n"
            "armor - worn\nshield - held\n");
}

namespace {

// Answers every prompt with a line and keeps the choices it offered.
class ChoicesSeen : public LineSource {
 public:
  bool onScreen() const override { return false; }
  bool read(TypedLine& line, std::string_view,
            const LineRequest& request) override {
    seen.assign(request.choices.begin(), request.choices.end());
    line.append("nothing of the kind");
    return true;
  }
  void pause() override {}

  std::vector<std::string> seen;
};

}  // namespace

TEST_F(InventoryTest, TabOffersTheItemsEachPromptCanTake) {
  ChoicesSeen choices;
  PlayerInput input(choices);
  ScriptedDice dice;
  const GameSeams seams(input, dice);
  const RedirectStreams streams;
  for (const char* name :
       {"torch", "sword", "health potion", "old note", "armor", "shield"}) {
    carry(name);
  }
  player.swordEquipped = true;
  player.shieldEquipped = true;
  player.useItem();
  EXPECT_EQ(choices.seen, (std::vector<std::string>{"health potion", "armor"}))
      << "use: a potion and equipment not yet worn";
  player.dropItem();
  EXPECT_EQ(choices.seen.size(), 6u) << "drop: everything carried";
  player.pickUpItem();
  EXPECT_EQ(choices.seen, std::vector<std::string>{"torch"})
      << "pick up: the room's";
}
