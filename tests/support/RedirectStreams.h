// Feeds std::cin from a string and collects std::cout for as long as it lives,
// so tests can drive the game's own stream code directly.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class RedirectStreams {
 public:
  explicit RedirectStreams(const std::string& input = "")
      : input_(input),
        oldIn_(std::cin.rdbuf(input_.rdbuf())),
        oldOut_(std::cout.rdbuf(output_.rdbuf())) {}

  ~RedirectStreams() {
    std::cin.rdbuf(oldIn_);
    std::cout.rdbuf(oldOut_);
    std::cin.clear();
    std::cout.clear();
  }

  RedirectStreams(const RedirectStreams&) = delete;
  RedirectStreams& operator=(const RedirectStreams&) = delete;

  // Everything written so far; the next call returns only what came after.
  std::string takeOutput() {
    std::string text = output_.str();
    output_.str("");
    return text;
  }

 private:
  std::istringstream input_;
  std::ostringstream output_;
  std::streambuf* oldIn_;
  std::streambuf* oldOut_;
};
