#include "Player.h"

#include <algorithm>
#include <iostream>

#include "Enemy.h"
#include "GameSeams.h"
#include "PlayerInput.h"
#include "Room.h"

namespace {

constexpr int kPotionHealing = 20;
constexpr int kSwordBonus = 5;
constexpr int kArmorBonus = 5;
constexpr int kShieldBonus = 2;

// A roll of 11 to 20 on the twenty-sided die hits; 1 to 10 misses.
bool isHit(int roll) { return roll > 10; }

std::vector<Item>::iterator findItem(std::vector<Item>& items,
                                     const std::string& name) {
  return std::find_if(items.begin(), items.end(),
                      [&name](const Item& item) { return item.name == name; });
}

// Asks for an item name; Tab completes the names of `items` that `offered`
// accepts.
template <typename Offered>
std::string readItemName(std::string_view prompt,
                         const std::vector<Item>& items, Offered offered) {
  LineRequest request{.prompt = prompt, .recall = Recall::ItemNames};
  for (const Item& item : items) {
    if (offered(item)) request.choices.push_back(item.name);
  }
  return readLine(request);
}

std::string readItemName(std::string_view prompt,
                         const std::vector<Item>& items) {
  return readItemName(prompt, items, [](const Item&) { return true; });
}

// Items change hands as copies: appended to the target, erased from the
// source, so both keep the order of the items they already hold.
void moveItem(std::vector<Item>& from, std::vector<Item>::iterator item,
              std::vector<Item>& to) {
  to.push_back(*item);
  from.erase(item);
}

// Equips a piece of equipment unless it is already worn.
bool equip(bool& equipped, int& figure, int bonus, const char* message) {
  if (equipped) return false;
  equipped = true;
  figure += bonus;
  std::cout << message << '\n';
  return true;
}

void takeOff(bool& equipped, int& figure, int bonus) {
  if (!equipped) return;
  equipped = false;
  figure -= bonus;
}

}  // namespace

Player::Player() : currentRoom(map.startRoom) {}

void Player::pickUpItem() {
  const std::string getItem = readItemName(
      "\nWhat Item would you like to pick Up: ", currentRoom->items);
  auto item = findItem(currentRoom->items, getItem);
  if (item == currentRoom->items.end()) {
    std::cout << "\nItem is not found in this room!\n";
    return;
  }
  moveItem(currentRoom->items, item, inventory);
  std::cout << "\nYou have picked up the " << getItem << ".\n";
}

void Player::dropItem() {
  const std::string getItem =
      readItemName("\nWhat Item would you like to drop: ", inventory);
  auto item = findItem(inventory, getItem);
  if (item == inventory.end()) {
    std::cout << "\nYou do not have that item in your inventory.\n";
    return;
  }
  moveItem(inventory, item, currentRoom->items);
  std::cout << "\nYou have dropped the " << getItem << ".\n";
  unequip(getItem);
}

void Player::useItem() {
  const std::string userItem =
      readItemName("\nWhich item would you like to use: ", inventory,
                   [this](const Item& item) { return canUse(item); });
  auto item = findItem(inventory, userItem);
  if (item != inventory.end() && applyItem(item)) return;
  std::cout << "You either do not have this item or this item can not be used "
               "in this way.\n";
}

void Player::showStats() const {
  std::cout << "\nYour HP is " << health << ".\n";
  std::cout << "\nYour Attack is " << attack << ".\n";
  std::cout << "\nYour AC is " << armorClass << ".\n";
  if (swordEquipped) std::cout << "You have a sword equiped.\n";
  if (armorEquipped) std::cout << "You have some armor equiped.\n";
  if (shieldEquipped) std::cout << "You have a shield equiped.\n";
  std::cout << "\n\nYou have the following Items in you inventory:\n";
  for (const Item& item : inventory) {
    std::cout << item.name << item.description << '\n';
  }
}

void Player::attackEnemy(Enemy* enemy) {
  while (enemy->isAlive() && health > 0) {
    strike(enemy);
    if (!enemy->isAlive()) {
      std::cout << "You defeated the " << enemy->name << "!\n";
      currentRoom->hasEnemy = false;
      break;
    }
    sufferBlowFrom(enemy);
  }
  if (health <= 0) std::cout << "You have been defeated...\n";
}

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
    health += kPotionHealing;
    inventory.erase(item);
    std::cout << "\nHealth Potion has been used\n";
    return true;
  }
  if (name == "sword") {
    return equip(swordEquipped, attack, kSwordBonus,
                 "\nYou are now equiped with a sword.");
  }
  if (name == "armor") {
    return equip(armorEquipped, armorClass, kArmorBonus,
                 "\nYou are now equiped with some armor.");
  }
  if (name == "shield") {
    return equip(shieldEquipped, armorClass, kShieldBonus,
                 "\nYou are now equiped with a shield.");
  }
  return false;
}

// Takes the bonus of a dropped piece of equipment away again, silently.
void Player::unequip(const std::string& name) {
  if (name == "sword") {
    takeOff(swordEquipped, attack, kSwordBonus);
  } else if (name == "armor") {
    takeOff(armorEquipped, armorClass, kArmorBonus);
  } else if (name == "shield") {
    takeOff(shieldEquipped, armorClass, kShieldBonus);
  }
}

void Player::strike(Enemy* enemy) {
  if (isHit(rollD20())) {
    std::cout << "You attack the " << enemy->name << " for " << attack
              << " damage.\n";
    enemy->takeDamage(attack);
  } else {
    std::cout << "You swing and miss the " << enemy->name << '\n';
  }
}

// Armour is subtracted with no floor: a well-armoured player hit for a
// negative amount gains that much health.
void Player::sufferBlowFrom(const Enemy* enemy) {
  if (isHit(rollD20())) {
    const int damage = enemy->attack - armorClass;
    std::cout << enemy->name << " attacks you for " << damage << " damage.\n";
    health -= damage;
  } else {
    std::cout << enemy->name << " swings and misses!\n";
  }
}
