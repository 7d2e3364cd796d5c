// Points std::cin and std::cout at other stream buffers for as long as it
// lives, so that tests and the fuzz target can drive the game's own stream
// code directly.
#pragma once

#include <iostream>
#include <streambuf>

class StreamSwap {
 public:
  StreamSwap(std::streambuf* in, std::streambuf* out)
      : oldIn_(std::cin.rdbuf(in)), oldOut_(std::cout.rdbuf(out)) {}

  ~StreamSwap() {
    std::cin.rdbuf(oldIn_);
    std::cout.rdbuf(oldOut_);
    std::cin.clear();
    std::cout.clear();
  }

  StreamSwap(const StreamSwap&) = delete;
  StreamSwap& operator=(const StreamSwap&) = delete;

 private:
  std::streambuf* oldIn_;
  std::streambuf* oldOut_;
};
