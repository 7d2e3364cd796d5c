// The dice of combat. The program that starts a game hands it its dice: the
// shipped programs roll RandomDice, tests and the fuzzer script their rolls.
#pragma once

class Dice {
 public:
  virtual ~Dice() = default;

  // One roll of a twenty-sided die: 1 to 20.
  virtual int rollD20() = 0;
};
