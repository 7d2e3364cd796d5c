// A monster of the dungeon. It keeps the player from leaving its room until its
// health has been worn down to zero or below.
#pragma once

#include <string>

class Enemy {
 public:
  Enemy(std::string enemyName, std::string enemyDescription, int startHealth,
        int enemyAttack);
  Enemy(const Enemy&) = delete;
  Enemy& operator=(const Enemy&) = delete;

  bool isAlive() const;
  // Lowers health by the amount, with no floor: health may go negative.
  void takeDamage(int amount);

  std::string name;
  std::string description;
  int health;
  int attack;
};
