// The game in a web page: one game with the page as its input and output,
// then the end, which the page offers to play again.
#include <emscripten.h>

#include <ctime>
#include <iostream>

#include "Game.h"
#include "PageInput.h"
#include "PageOutput.h"

int main() {
  {
    PageOutput output(std::cout);
    PageInput input;
    useInput(&input);
    playGame(static_cast<unsigned>(std::time(nullptr)));
    useInput(nullptr);
  }
  // A game that has waited for the page never ends the runtime by returning
  // from main(), nor by exit() while the waits keep it alive.
  emscripten_force_exit(0);
}
