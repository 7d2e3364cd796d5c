// Feeds std::cin from a string and collects std::cout for as long as it lives.
#pragma once

#include <sstream>
#include <string>

#include "StreamSwap.h"

class RedirectStreams {
 public:
  explicit RedirectStreams(const std::string& input = "") : input_(input) {}

  // Everything written so far; the next call returns only what came after.
  std::string takeOutput() {
    std::string text = output_.str();
    output_.str("");
    return text;
  }

 private:
  std::istringstream input_;
  std::ostringstream output_;
  StreamSwap swap_{input_.rdbuf(), output_.rdbuf()};
};
