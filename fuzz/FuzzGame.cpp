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

#include "CommandLoop.h"
#include "Dice.h"
#include "PlayerInput.h"
#include "StreamInput.h"
#include "StreamSwap.h"
#include "Utf8Output.h"

namespace {

// Rolls the input's bytes, in order, then only hits.
class BytesAsDice : public Dice {
 public:
  BytesAsDice(const std::uint8_t* bytes, std::size_t size)
      : bytes_(bytes), size_(size) {}

  int rollD20() override {
    if (next_ < size_) return bytes_[next_++] % 20 + 1;
    return 20;
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t size_;
  std::size_t next_ = 0;
};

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::istringstream typed(
      std::string(reinterpret_cast<const char*>(data), size));
  DiscardBuffer discard;
  StreamSwap swap(typed.rdbuf(), &discard);
  // The UTF-8 layer is part of what a terminal player's game runs through.
  Utf8Output utf8(std::cout);
  StreamInput lines;
  PlayerInput input(lines);
  BytesAsDice dice(data, size);
  playGame(input, dice);
  return 0;
}
