// The dice of the shipped programs: the game's own generator, so that one
// seed rolls the same game in every edition.
#pragma once

#include "AdditiveGenerator.h"
#include "Dice.h"

class RandomDice : public Dice {
 public:
  // Seeded once, as the game starts: from the clock, or from --seed.
  explicit RandomDice(unsigned seed) : generator_(seed) {}

  // The generator's next number modulo 20, plus 1.
  int rollD20() override;

 private:
  AdditiveGenerator generator_;
};
