// One room of the dungeon: its texts, the items lying in it and non-owning
// links to its neighbours, its riddle and its enemy (all owned by the Map).
#pragma once

#include <string>
#include <vector>

#include "Item.h"

class Enemy;
class Output;
class Riddle;

class Room {
 public:
  Room(std::string roomName, std::string roomDescription);
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  void displayName(Output& out) const;
  void displayDescription(Output& out) const;
  // Writes nothing at all for an empty room.
  void displayItems(Output& out) const;

  std::vector<Item> items;
  Room* east = nullptr;
  Room* west = nullptr;
  Room* north = nullptr;
  Room* south = nullptr;
  // Guards the way in; null when the room can be entered freely.
  Riddle* riddle = nullptr;
  // Set while a living enemy stands here; only then is `enemy` reported and
  // are the exits blocked. `enemy` itself stays set after it is defeated.
  bool hasEnemy = false;
  Enemy* enemy = nullptr;
  std::string name;
  std::string description;
};

// Shows a room: its name, its description and its items.
void showRoom(const Room* room, Output& out);
