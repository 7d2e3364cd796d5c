// Standard output on the terminal where the line editor reads: the game's
// bytes go to the descriptor as they are, and the last reply is held, for
// Ctrl-L to show again on a clean screen.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "DescriptorOutput.h"

class LastReply : public DescriptorOutput {
 public:
  LastReply(std::ostream& stream, int descriptor);

  // Holds what is written from now on (nothing is held before: where no
  // line editor takes it, it would only grow).
  void start() { started_ = true; }
  // What was written since the last call (or since start()): the bytes as
  // the screen got them, laid out for the window and in its characters.
  std::string take();

 protected:
  bool deliver(const char* data, std::size_t size) override;

 private:
  bool started_ = false;
  std::string reply_;
};
