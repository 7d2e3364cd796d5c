// Letter case as the game knows it: ASCII letters only. Commands ignore it;
// every other byte, whatever the player's locale, is left as it is.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// A capital A to Z as its small letter; any other byte as it is.
constexpr char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string toLowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), lowerAscii);
  return text;
}

// Equal but for the letter case of ASCII letters.
constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}
