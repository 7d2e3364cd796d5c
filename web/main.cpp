// The game in a web page: one game with the page as its input and output,
// rolling from the seed the page chose, then the end, which the page offers
// to play again.
#include <emscripten.h>

#include <iostream>

#include "Game.h"
#include "PageInput.h"
#include "PageOutput.h"

namespace {

// The body is JavaScript, which clang-format would mangle.
// clang-format off
// The page keeps each game's seed (0 to 4294967295) to show it and to resume
// the game after a reload.
EM_JS(unsigned, seedOfThePage, (), {
  return Module.seed >>> 0;
});
// clang-format on

}  // namespace

int main() {
  {
    PageOutput output(std::cout);
    PageInput input;
    useInput(&input);
    playGame(seedOfThePage());
    useInput(nullptr);
  }
  // A game that has waited for the page never ends the runtime by returning
  // from main(), nor by exit() while the waits keep it alive.
  emscripten_force_exit(0);
}
