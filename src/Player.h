// The adventurer: the dungeon they walk, where they stand, their fighting
// figures, the equipment worn and the items carried. The item commands and the
// fight live here because they change nothing but the player and the room.
#pragma once

#include <string>
#include <vector>

#include "Item.h"
#include "Map.h"
#include "Task.h"

class Dialogue;
class Dice;
class Enemy;
class Room;

class Player {
 public:
  // Builds the dungeon first, then stands in its start room. The player
  // speaks through `talk` and rolls `rolls` in a fight.
  Player(Dialogue& talk, Dice& rolls);

  // Each command prompts for an item name and reads it as a whole line.
  Task pickUpItem();
  Task dropItem();
  Task useItem();
  void showStats() const;
  // Whether `use` would do something with the item now: a potion always,
  // equipment while it is not worn.
  bool canUse(const Item& item) const;
  // Fights the enemy of the current room until one side has no health left.
  void attackEnemy(Enemy* enemy);

  Dialogue& dialogue;
  Dice& dice;
  // Declared first of the game's own fields, so it is built first and
  // destroyed after the inventory.
  Map map;
  Room* currentRoom;
  int health = 100;
  int attack = 5;
  int armorClass = 0;
  bool swordEquipped = false;
  bool armorEquipped = false;
  bool shieldEquipped = false;
  std::vector<Item> inventory;

 private:
  bool applyItem(std::vector<Item>::iterator item);
  void unequip(const std::string& name);
  void strike(Enemy* enemy);
  void sufferBlowFrom(const Enemy* enemy);
};
