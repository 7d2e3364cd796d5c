/*
 * Tracks an enemy's health: damage lowers it, and the enemy lives only while it stays above zero.
 */
#include "Enemy.h"

#include <utility>

Enemy::Enemy(std::string enemyName, std::string enemyDescription,
             int startHealth, int enemyAttack)
    : name(std::move(enemyName)),
      description(std::move(enemyDescription)),
      health(startHealth),
      attack(enemyAttack) {}

bool Enemy::isAlive() const { return health > 0; }

void Enemy::takeDamage(int amount) { health -= amount; }
