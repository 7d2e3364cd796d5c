// What the game writes, gathered for its caller: text (Windows-1252 bytes)
// and numbers in plain decimal.
#pragma once

#include <string>
#include <string_view>

class Output {
 public:
  Output& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  Output& operator<<(char byte) {
    text_ += byte;
    return *this;
  }
  Output& operator<<(int number) {
    text_ += std::to_string(number);
    return *this;
  }

  // All that was written since the last take. The room it took stays for
  // the next.
  std::string take() {
    std::string taken(text_);
    text_.clear();
    return taken;
  }

 private:
  std::string text_;
};
