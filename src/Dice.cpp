/*
 * Rolls a twenty-sided die from one generator shared by all callers, seeded through seedDice().
 */
#include "Dice.h"

#include "AdditiveGenerator.h"

namespace {

AdditiveGenerator generator;

}  // namespace

void seedDice(unsigned seed) { generator.seed(seed); }

int rollD20() { return static_cast<int>(generator.next() % 20 + 1); }
