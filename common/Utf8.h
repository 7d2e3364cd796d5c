// UTF-8 read and written byte by byte, where the game does so by hand: where
// a line is cut, a word wrapped, a key told apart, a character written out.
#pragma once

#include <cstddef>
#include <string>

// How many bytes a UTF-8 character takes, by its first byte; 0 for a byte
// that starts none (a continuation byte, or one never used in UTF-8).
constexpr std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}
constexpr std::size_t utf8Length(char lead) {
  return utf8Length(static_cast<unsigned char>(lead));
}

// A byte that continues a UTF-8 character rather than starting one.
constexpr bool continuesUtf8(unsigned char byte) {
  return (byte & 0xc0) == 0x80;
}
constexpr bool continuesUtf8(char byte) {
  return continuesUtf8(static_cast<unsigned char>(byte));
}

// Adds the character `code` (a code point up to U+10FFFF) as UTF-8.
inline void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}
