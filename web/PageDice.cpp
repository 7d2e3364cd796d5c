// Dice for the test build of the page: every roll is taken from the list the
// test puts in the page before it loads (window.kingsDungeonRolls), so that
// recorded fights replay exactly. The shipped page rolls with Dice.cpp.
#include <emscripten.h>

#include "Dice.h"

namespace {

// The body is JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(int, nextScriptedRoll, (), {
  const rolls = window.kingsDungeonRolls || [];
  if (rolls.length === 0) throw new Error("scripted dice: no roll left");
  return rolls.shift();
});
// clang-format on

}  // namespace

void seedDice(unsigned) {}

int rollD20() { return nextScriptedRoll(); }
