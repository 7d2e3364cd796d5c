// The item commands: moving items as values, equipment bonuses and potions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFakes.h"
#include "Room.h"

namespace {

// Fixture for the item commands. A test puts items in the room or the inventory, runs a command
// through run(), which returns its whole output, and then checks the fields of `player` and its
// current room directly. gtest builds a new fixture for each test, so nothing carried or worn in
// one test reaches the next. Within a test the state stays from one run() to the next, and several
// tests rely on that.
class InventoryTest : public ::testing::Test {
 protected:
  using Lines = std::vector<std::string>;

  // Runs one item command with `typed` as the lines typed at its prompt
  // (none: the end of input) and returns what it wrote.
  std::string run(Task (Player::*command)(), Lines typed) {
    // std::invoke applies the member pointer to `player`, which gives the command's Task;
    // game.play() then runs it with the typed lines as its input.
    const std::string shown =
        game.play(std::invoke(command, player), std::move(typed));
    // EXPECT, not ASSERT: an ASSERT returns without a value, which does not compile in a function
    // that returns a string.
    EXPECT_TRUE(game.ended);
    return shown;
  }

  std::vector<std::string> names(const std::vector<Item>& items) {
    std::vector<std::string> result;
    for (const Item& item : items) result.push_back(item.name);
    return result;
  }

  void carry(const std::string& name) {
    player.inventory.emplace_back(name, " - " + name);
  }

  // Must stay above `player`: members are initialized in the order they are declared, and the
  // reference binds to a part of this object.
  ScriptedPlayer game;
  Player& player = game.player;
};

// The prompt and the refusal are one string because run() returns everything written, and the
// typed line is not part of that output.
const char kCannotUse[] =
    "\nWhich item would you like to use: You either do not have this item or "
    "this item can not be used in this way.\n";

}  // namespace

TEST_F(InventoryTest, PickUpMovesOnlyTheFirstMatchingItem) {
  Room& room = *player.currentRoom;
  // Replaces the torch the room starts with. Three items share a name, so only the descriptions
  // tell which of them moved.
  room.items = {Item("potion", " - a"), Item("potion", " - b"),
                Item("rope", " - c"), Item("potion", " - d")};
  EXPECT_EQ(run(&Player::pickUpItem, {"potion"}),
            "\nWhat Item would you like to pick Up: \nYou have picked up the "
            "potion.\n");
  // The rope still lies between the two potions left, so taking an item out must keep the order of
  // the rest.
  EXPECT_EQ(names(room.items),
            (std::vector<std::string>{"potion", "rope", "potion"}));
  // By name alone a later potion could have gone; " - b" in front shows that " - a" was the one
  // taken.
  EXPECT_EQ(room.items[0].description, " - b");
  // ASSERT ends the test here if nothing was picked up, before the next line reads element 0 of an
  // empty vector.
  ASSERT_EQ(player.inventory.size(), 1u);
  EXPECT_EQ(player.inventory[0].description, " - a");
}

TEST_F(InventoryTest, PickUpMatchesTheWholeLineAsTyped) {
  // An empty line, typed or at the end of input, is no item either.
  for (const Lines& typed :
       {Lines{"Torch"}, Lines{"torch "}, Lines{" torch"}, Lines{""}, Lines{}}) {
    // The room's torch is missed by a capital, a trailing space and a leading space alike, so
    // neither case nor blanks are adjusted. The lines share one room, which works because a failed
    // pick up changes nothing.
    EXPECT_EQ(run(&Player::pickUpItem, typed),
              "\nWhat Item would you like to pick Up: \nItem is not found in "
              "this room!\n")
        << '"' << (typed.empty() ? "(end)" : typed.front()) << '"';
  }
  EXPECT_TRUE(player.inventory.empty());
  EXPECT_EQ(names(player.currentRoom->items),
            std::vector<std::string>{"torch"});
}

TEST_F(InventoryTest, DropMovesTheFrontItemToTheEndOfTheRoom) {
  carry("health potion");
  carry("rope");
  carry("health potion");
  EXPECT_EQ(run(&Player::dropItem, {"health potion"}),
            "\nWhat Item would you like to drop: \nYou have dropped the health "
            "potion.\n");
  // Had the last potion been dropped instead of the front one, the order here would be health
  // potion, rope.
  EXPECT_EQ(names(player.inventory),
            (std::vector<std::string>{"rope", "health potion"}));
  // The torch was there before, so its place in front shows that a dropped item is appended.
  EXPECT_EQ(names(player.currentRoom->items),
            (std::vector<std::string>{"torch", "health potion"}));
  EXPECT_EQ(run(&Player::dropItem, {"Rope"}),
            "\nWhat Item would you like to drop: \nYou do not have that item "
            "in your inventory.\n");
}

TEST_F(InventoryTest, EquipmentGivesItsBonusOnceAndDroppingTakesItAway) {
  // Pointers to members let one loop check three items that change different fields. Armor and
  // shield raise the same armorClass but have a flag each.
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
    const Lines line = {piece.item};
    // Every piece is dropped again at the end of its round, so each starts from the plain figure:
    // attack goes 5, 10, 5 for the sword, and armorClass 0, 5, 0 and then 0, 2, 0.
    const int before = player.*piece.figure;
    carry(piece.item);
    EXPECT_EQ(
        run(&Player::useItem, line),
        std::string("\nWhich item would you like to use: ") + piece.message);
    EXPECT_EQ(player.*piece.figure, before + piece.bonus);
    EXPECT_TRUE(player.*piece.equipped);
    // Using a worn piece again is refused like an unknown item. Without that check a second sword
    // bonus would take attack from 10 to 15.
    EXPECT_EQ(run(&Player::useItem, line), kCannotUse);
    EXPECT_EQ(player.*piece.figure, before + piece.bonus);
    // Unlike a potion, equipment is not used up; it has to stay in the inventory so that it can be
    // dropped later.
    EXPECT_EQ(player.inventory.back().name, piece.item) << "stays carried";

    run(&Player::dropItem, line);
    EXPECT_EQ(player.*piece.figure, before);
    EXPECT_FALSE(player.*piece.equipped);
  }
  // The checks in the loop are relative to `before`; these two pin the actual figures, so a wrong
  // starting value shows too.
  EXPECT_EQ(player.attack, 5);
  EXPECT_EQ(player.armorClass, 0);
}

TEST_F(InventoryTest, DroppingUnwornArmorLeavesTheShieldOn) {
  carry("armor");
  carry("shield");
  run(&Player::useItem, {"shield"});
  run(&Player::dropItem, {"armor"});
  // Only the shield's 2 counts. Taking off the armor's 5 just because armor was dropped would give
  // 2 - 5 = -3, so the bonus must depend on the equipped flag and not on the item.
  EXPECT_EQ(player.armorClass, 2);
  EXPECT_TRUE(player.shieldEquipped);
  EXPECT_FALSE(player.armorEquipped);
}

TEST_F(InventoryTest, PotionHealsWithoutCapAndIsUsedUpFrontFirst) {
  player.inventory = {Item("health potion", " - first"), Item("torch", " - t"),
                      Item("health potion", " - second")};
  EXPECT_EQ(run(&Player::useItem, {"health potion"}),
            "\nWhich item would you like to use: \nHealth Potion has been "
            "used\n");
  // 100 + 20 = 120: healing may go above the health the player starts with.
  EXPECT_EQ(player.health, 120);
  ASSERT_EQ(player.inventory.size(), 2u);
  // The torch has moved up to index 0, so index 1 is the potion that was last, and the front one
  // was used.
  EXPECT_EQ(player.inventory[1].description, " - second");
  run(&Player::useItem, {"health potion"});
  EXPECT_EQ(player.health, 140);
  // Both potions are gone by now, so the same line is refused and heals nothing.
  EXPECT_EQ(run(&Player::useItem, {"health potion"}), kCannotUse);
  EXPECT_EQ(player.health, 140);
}

TEST_F(InventoryTest, ItemsWithoutAUseStayCarried) {
  carry("torch");
  for (const Lines& typed :
       {Lines{"torch"}, Lines{"Torch"}, Lines{"lamp"}, Lines{""}, Lines{}}) {
    // The first line names the torch that is carried, the others match nothing carried; both cases
    // get the same answer.
    EXPECT_EQ(run(&Player::useItem, typed), kCannotUse)
        << (typed.empty() ? "(end)" : typed.front());
  }
  EXPECT_EQ(names(player.inventory), std::vector<std::string>{"torch"});
}

TEST_F(InventoryTest, ShowStatsListsFiguresEquipmentAndItems) {
  player.showStats();
  // The second comparison below holds the second listing alone, so written() has to hand over only
  // what came since the last call.
  EXPECT_EQ(game.written(),
            "\nYour HP is 100.\n\nYour Attack is 5.\n\nYour AC is 0.\n"
            "\n\nYou have the following Items in you inventory:\n");
  player.inventory = {Item("armor", " - worn"), Item("shield", " - held")};
  // Setting the flags by hand adds no bonus, so armorClass is set to match: 5 for the armor and 2
  // for the shield make 7.
  player.armorEquipped = player.shieldEquipped = true;
  player.armorClass = 7;
  player.health = -3;
  player.showStats();
  EXPECT_EQ(game.written(),
            "\nYour HP is -3.\n\nYour Attack is 5.\n\nYour AC is 7.\n"
            "You have some armor equiped.\nYou have a shield equiped.\n"
            "\n\nYou have the following Items in you inventory:\n"
            "armor - worn\nshield - held\n");
}

TEST_F(InventoryTest, TabOffersTheItemsEachPromptCanTake) {
  for (const char* name :
       {"torch", "sword", "health potion", "old note", "armor", "shield"}) {
    carry(name);
  }
  // The sword and the shield are carried but already worn, so the use prompt must leave them out,
  // along with the torch and the note, which have no use.
  player.swordEquipped = true;
  player.shieldEquipped = true;
  const struct {
    const char* what;
    Task (Player::*command)();
    Lines choices;
  } prompts[] = {
      {"use: a potion and equipment not yet worn",
       &Player::useItem,
       {"health potion", "armor"}},
      {"drop: everything carried",
       &Player::dropItem,
       {"torch", "sword", "health potion", "old note", "armor", "shield"}},
      {"pick up: the room's", &Player::pickUpItem, {"torch"}},
  };
  for (const auto& prompt : prompts) {
    // An answer that matches no item leaves inventory and room as they were, so the three prompts
    // are checked against the same state.
    run(prompt.command, {"nothing of the kind"});
    // One prompt is expected in each round, so `asked` must start afresh with each command. ASSERT
    // also guards the reads of asked[0] below.
    ASSERT_EQ(game.asked.size(), 1u) << prompt.what;
    // The order counts too: choices come in the order in which the items are carried or lie in the
    // room.
    EXPECT_EQ(game.asked[0].choices, prompt.choices) << prompt.what;
    EXPECT_EQ(game.asked[0].asked, Asked::ItemName) << prompt.what;
    EXPECT_EQ(game.asked[0].letterCase, LetterCase::Matters) << prompt.what;
  }
}
