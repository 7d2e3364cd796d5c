/*
 * Carries out the player's actions on items, equipment and enemies. The item commands are
 * coroutines: each gathers the names on offer, waits for a line, then looks the typed name up and
 * acts on it. Equipping sets a flag and raises a figure, and dropping the item undoes both, so a
 * bonus counts once. A fight runs from the first strike to a death without waiting for the player.
 */
#include "Player.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "Dialogue.h"
#include "Dice.h"
#include "Enemy.h"
#include "Room.h"

namespace {

// The item descriptions in Map.cpp quote these figures to the player, so change both together.
constexpr int kPotionHealing = 20;
constexpr int kSwordBonus = 5;
constexpr int kArmorBonus = 5;
constexpr int kShieldBonus = 2;

// A roll of 11 to 20 on the twenty-sided die hits; 1 to 10 misses.
bool isHit(int roll) { return roll > 10; }

// Gives the first exact match, or end() when there is none; callers must check for end() before
// using the result.
std::vector<Item>::iterator findItem(std::vector<Item>& items,
                                     const std::string& name) {
  return std::find_if(items.begin(), items.end(),
                      [&name](const Item& item) { return item.name == name; });
}

// The names of `items` that `offered` accepts, for Tab to complete.
template <typename Offered>
std::vector<std::string_view> namesOf(const std::vector<Item>& items,
                                      Offered offered) {
  // The views point into the items' own names: they hold only until an item is added to or removed
  // from that vector.
  std::vector<std::string_view> names;
  for (const Item& item : items) {
    if (offered(item)) names.push_back(item.name);
  }
  return names;
}

std::vector<std::string_view> namesOf(const std::vector<Item>& items) {
  return namesOf(items, [](const Item&) { return true; });
}

// The prompt for an item name; Tab completes `names`.
LineRequest itemPrompt(std::string_view prompt,
                       std::span<const std::string_view> names) {
  // The request only refers to `names`, so the caller must keep the list alive while the prompt
  // waits.
  return {.prompt = prompt,
          .asked = Asked::ItemName,
          .choices = names,
          .letterCase = LetterCase::Matters};
}

// Items change hands as copies: appended to the target, erased from the
// source, so both keep the order of the items they already hold.
void moveItem(std::vector<Item>& from, std::vector<Item>::iterator item,
              std::vector<Item>& to) {
  // The copy must come first, as erasing invalidates `item`. The two vectors must differ, or
  // growth in push_back() could invalidate it too.
  to.push_back(*item);
  from.erase(item);
}

// Equips a piece of equipment unless it is already worn.
bool equip(bool& equipped, int& figure, int bonus, const char* message,
           Output& out) {
  // False makes useItem() print its refusal, and the bonus is not added twice.
  if (equipped) return false;
  equipped = true;
  figure += bonus;
  out << message << '\n';
  return true;
}

void takeOff(bool& equipped, int& figure, int bonus) {
  // An item carried but never put on gave no bonus, so dropping it must take none away.
  if (!equipped) return;
  equipped = false;
  figure -= bonus;
}

}  // namespace

// Reading map.startRoom requires map to be initialised before currentRoom, which the class's
// declaration order decides, not this list.
Player::Player(Dialogue& talk, Dice& rolls)
    : dialogue(talk), dice(rolls), currentRoom(map.startRoom) {}

Task Player::pickUpItem() {
  // As a local of the coroutine, the list lives on through the wait, when the prompt's choices
  // refer to it.
  const std::vector<std::string_view> names = namesOf(currentRoom->items);
  const std::string getItem = co_await dialogue.ask(
      itemPrompt("\nWhat Item would you like to pick Up: ", names));
  auto item = findItem(currentRoom->items, getItem);
  if (item == currentRoom->items.end()) {
    dialogue.out << "\nItem is not found in this room!\n";
    co_return;
  }
  moveItem(currentRoom->items, item, inventory);
  dialogue.out << "\nYou have picked up the " << getItem << ".\n";
}

Task Player::dropItem() {
  const std::vector<std::string_view> names = namesOf(inventory);
  const std::string getItem = co_await dialogue.ask(
      itemPrompt("\nWhat Item would you like to drop: ", names));
  auto item = findItem(inventory, getItem);
  if (item == inventory.end()) {
    dialogue.out << "\nYou do not have that item in your inventory.\n";
    co_return;
  }
  moveItem(inventory, item, currentRoom->items);
  dialogue.out << "\nYou have dropped the " << getItem << ".\n";
  // Equipment is tracked by name, not by item, so the typed name is enough here even though the
  // item has already moved.
  unequip(getItem);
}

Task Player::useItem() {
  // Tab offers only what would work now: a sword already worn is left out. The player can still
  // type its name, so applyItem() checks again.
  const std::vector<std::string_view> names =
      namesOf(inventory, [this](const Item& item) { return canUse(item); });
  const std::string userItem = co_await dialogue.ask(
      itemPrompt("\nWhich item would you like to use: ", names));
  auto item = findItem(inventory, userItem);
  // The test for end() must come first, because applyItem() reads the item. Afterwards the
  // iterator may be invalid, since a potion is erased when drunk.
  if (item != inventory.end() && applyItem(item)) co_return;
  dialogue.out << "You either do not have this item or this item can not be "
                  "used in this way.\n";
}

void Player::showStats() const {
  Output& out = dialogue.out;
  out << "\nYour HP is " << health << ".\n";
  out << "\nYour Attack is " << attack << ".\n";
  out << "\nYour AC is " << armorClass << ".\n";
  if (swordEquipped) out << "You have a sword equiped.\n";
  if (armorEquipped) out << "You have some armor equiped.\n";
  if (shieldEquipped) out << "You have a shield equiped.\n";
  out << "\n\nYou have the following Items in you inventory:\n";
  for (const Item& item : inventory) {
    out << item.name << item.description << '\n';
  }
}

// The player strikes first in each round, and an enemy that falls does not strike back. `enemy`
// must not be null.
void Player::attackEnemy(Enemy* enemy) {
  while (enemy->isAlive() && health > 0) {
    strike(enemy);
    if (!enemy->isAlive()) {
      dialogue.out << "You defeated the " << enemy->name << "!\n";
      // Lifts the block on the exits that movePlayer() checks.
      currentRoom->hasEnemy = false;
      break;
    }
    sufferBlowFrom(enemy);
  }
  // Cannot follow a victory message: a round starts only with health above zero, and strike()
  // leaves the player's health alone.
  if (health <= 0) dialogue.out << "You have been defeated...\n";
}

// Must agree with applyItem(): an item added to one needs its case in the other, or Tab offers the
// wrong names.
bool Player::canUse(const Item& item) const {
  if (item.name == "health potion") return true;
  if (item.name == "sword") return !swordEquipped;
  if (item.name == "armor") return !armorEquipped;
  if (item.name == "shield") return !shieldEquipped;
  return false;
}

// Drinks a potion or puts on a piece of equipment; false when the item has no
// use or is already worn.
bool Player::applyItem(std::vector<Item>::iterator item) {
  const std::string name = item->name;
  if (name == "health potion") {
    // Health has no ceiling: a potion drunk at 95 gives 115.
    health += kPotionHealing;
    inventory.erase(item);
    dialogue.out << "\nHealth Potion has been used\n";
    return true;
  }
  if (name == "sword") {
    return equip(swordEquipped, attack, kSwordBonus,
                 "\nYou are now equiped with a sword.", dialogue.out);
  }
  if (name == "armor") {
    return equip(armorEquipped, armorClass, kArmorBonus,
                 "\nYou are now equiped with some armor.", dialogue.out);
  }
  if (name == "shield") {
    return equip(shieldEquipped, armorClass, kShieldBonus,
                 "\nYou are now equiped with a shield.", dialogue.out);
  }
  return false;
}

// Takes the bonus of a dropped piece of equipment away again, silently.
void Player::unequip(const std::string& name) {
  // Other names, potions among them, change no figure.
  if (name == "sword") {
    takeOff(swordEquipped, attack, kSwordBonus);
  } else if (name == "armor") {
    takeOff(armorEquipped, armorClass, kArmorBonus);
  } else if (name == "shield") {
    takeOff(shieldEquipped, armorClass, kShieldBonus);
  }
}

void Player::strike(Enemy* enemy) {
  // Every swing takes one roll, hit or miss. A full round takes two, the player's first, and the
  // last round of a won fight just one, which matters to scripted dice.
  if (isHit(dice.rollD20())) {
    dialogue.out << "You attack the " << enemy->name << " for " << attack
                 << " damage.\n";
    enemy->takeDamage(attack);
  } else {
    dialogue.out << "You swing and miss the " << enemy->name << '\n';
  }
}

// Armour is subtracted with no floor: a well-armoured player hit for a
// negative amount gains that much health.
void Player::sufferBlowFrom(const Enemy* enemy) {
  if (isHit(dice.rollD20())) {
    // With attack 14 and armour class 7 a hit costs 7 health. With attack 3 and armour class 5 the
    // damage is -2: the message says so, and health rises by 2.
    const int damage = enemy->attack - armorClass;
    dialogue.out << enemy->name << " attacks you for " << damage
                 << " damage.\n";
    health -= damage;
  } else {
    dialogue.out << enemy->name << " swings and misses!\n";
  }
}
