// The game in a web page, rolling the game's own dice from the seed the page
// chose; its input never ends.
#include <emscripten.h>

#include "PageGame.h"
#include "RandomDice.h"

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
  RandomDice dice(seedOfThePage());
  playOnPage(dice, nullptr);
}
