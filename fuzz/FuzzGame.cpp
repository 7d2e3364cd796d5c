// Plays one whole game per fuzz input, through the same code as the real game:
// the input's bytes are what is typed at every prompt, and the same bytes, in
// order, are the dice's rolls. Once the bytes are used up every roll hits, so
// every fight, and with it every game, comes to an end.
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "Dice.h"
#include "Game.h"
#include "StreamSwap.h"
#include "Utf8Output.h"

namespace {

const std::uint8_t* rolls = nullptr;
std::size_t rollCount = 0;
std::size_t nextRoll = 0;

// Throws away whatever the game writes; a long game writes a lot.
class DiscardBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type ch) override {
    setp(buffer_, buffer_ + sizeof buffer_);
    return traits_type::not_eof(ch);
  }

 private:
  char buffer_[4096];
};

}  // namespace

void seedDice(unsigned) {}

int rollD20() {
  if (nextRoll < rollCount) return rolls[nextRoll++] % 20 + 1;
  return 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  rolls = data;
  rollCount = size;
  nextRoll = 0;
  std::istringstream typed(
      std::string(reinterpret_cast<const char*>(data), size));
  DiscardBuffer discard;
  StreamSwap swap(typed.rdbuf(), &discard);
  // The UTF-8 layer is part of what a terminal player's game runs through.
  Utf8Output utf8(std::cout);
  playGame(0);
  return 0;
}
