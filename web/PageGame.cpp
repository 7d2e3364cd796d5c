#include "PageGame.h"

#include <emscripten.h>

#include <iostream>

#include "CommandLoop.h"
#include "PageOutput.h"
#include "PlayerInput.h"

void playOnPage(Dice& dice, PageInput::EndOfInput inputHasEnded) {
  {
    PageOutput output(std::cout);
    PageInput lines(inputHasEnded);
    PlayerInput input(lines);
    playGame(input, dice);
  }
  // A game that has waited for the page never ends the runtime by returning
  // from main(), nor by exit() while the waits keep it alive.
  emscripten_force_exit(0);
}
