#include "GameSeams.h"

#include <cstdio>
#include <cstdlib>

#include "Dice.h"

namespace {

PlayerInput* inputInUse = nullptr;
Dice* diceInUse = nullptr;

// A game played without its seams is a fault of the program that runs it.
template <typename Seam>
Seam& inUse(Seam* seam, const char* what) {
  if (seam == nullptr) {
    std::fprintf(stderr, "the game was started without %s\n", what);
    std::abort();
  }
  return *seam;
}

}  // namespace

GameSeams::GameSeams(PlayerInput& input, Dice& dice)
    : previousInput_(inputInUse), previousDice_(diceInUse) {
  inputInUse = &input;
  diceInUse = &dice;
}

GameSeams::~GameSeams() {
  inputInUse = previousInput_;
  diceInUse = previousDice_;
}

PlayerInput& GameSeams::input() { return inUse(inputInUse, "a line source"); }

Dice& GameSeams::dice() { return inUse(diceInUse, "dice"); }

int rollD20() { return GameSeams::dice().rollD20(); }
