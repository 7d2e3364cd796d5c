#include "Dice.h"

#include <cstdlib>
#include <ctime>

void seedDice() {
  // Only the low 32 bits of the time matter to the generator's seed.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

int rollD20() { return std::rand() % 20 + 1; }
