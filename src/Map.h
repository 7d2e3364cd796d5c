// The dungeon: twelve rooms joined by exits, four riddle doors, three enemies
// and the items lying about. The Map owns every room, riddle and enemy it
// builds; everything else refers to them by plain pointer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Enemy.h"
#include "Riddle.h"
#include "Room.h"

class Map {
 public:
  // Builds the whole fixed dungeon.
  Map();
  Map(const Map&) = delete;
  Map& operator=(const Map&) = delete;

  // The Gloomy Entrance, where every game begins.
  Room* startRoom;

 private:
  Room* addRoom(std::string name, std::string description);
  void sealRoom(Room* room, std::string question, std::string answer);
  void placeEnemy(Room* room, std::string name, std::string description,
                  int health, int attack);

  std::vector<std::unique_ptr<Room>> rooms_;
  std::vector<std::unique_ptr<Riddle>> riddles_;
  std::vector<std::unique_ptr<Enemy>> enemies_;
};
