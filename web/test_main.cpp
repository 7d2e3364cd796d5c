// The page of the browser tests: every roll is taken from the list the test
// puts in the page before it loads (window.kingsDungeonRolls), so that
// recorded fights replay exactly, and the input ends once a test has set
// window.kingsDungeonInputEnds, at the next line the page hands over, as the
// end of a piped file ends it.
#include <emscripten.h>

#include "Dice.h"
#include "PageGame.h"

namespace {

// The bodies are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(int, nextScriptedRoll, (), {
  const rolls = window.kingsDungeonRolls || [];
  if (rolls.length === 0) throw new Error("scripted dice: no roll left");
  return rolls.shift();
});

EM_JS(bool, testSaysInputEnds, (), {
  return window.kingsDungeonInputEnds === true;
});
// clang-format on

class PageScriptedDice : public Dice {
 public:
  int rollD20() override { return nextScriptedRoll(); }
};

}  // namespace

Playthrough::DiceMaker pageDice() {
  return [](unsigned) { return std::make_unique<PageScriptedDice>(); };
}

bool pageInputEnds() { return testSaysInputEnds(); }
