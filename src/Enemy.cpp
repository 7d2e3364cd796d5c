#include "Enemy.h"

#include <utility>

Enemy::Enemy(std::string name, std::string description, int health, int attack)
    : name(std::move(name)),
      description(std::move(description)),
      health(health),
      attack(attack) {}

bool Enemy::isAlive() const { return health > 0; }

void Enemy::takeDamage(int amount) { health -= amount; }
