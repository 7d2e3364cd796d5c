#include "Dice.h"

#include <cstdlib>

void seedDice(unsigned seed) { std::srand(seed); }

int rollD20() { return std::rand() % 20 + 1; }
