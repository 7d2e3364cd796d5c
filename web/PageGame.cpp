#include "PageGame.h"

#include <emscripten.h>

#include <iostream>

#include "CommandLoop.h"
#include "PageOutput.h"
#include "PlayerInput.h"

namespace {

// The body is JavaScript, which clang-format would mangle.
// clang-format off
// Tells the page that the game is over. The runtime is not ended: exit()
// from a game that has waited for the page unwinds by throwing, which
// reaches the page as a rejected promise (an error in some browsers'
// consoles, whatever the page does with it).
EM_JS(void, tellPageGameEnded, (), {
  Module.onExit(0);
});
// clang-format on

}  // namespace

void playOnPage(Dice& dice, PageInput::EndOfInput inputHasEnded) {
  {
    PageOutput output(std::cout);
    PageInput lines(inputHasEnded);
    PlayerInput input(lines);
    playGame(input, dice);
  }
  tellPageGameEnded();
}
