/*
 * Reports a broken property on standard error and ends the process, and spells raw bytes as a C
 * string literal fit to be shown in such a report.
 */
#include "Property.h"

#include <cstdio>
#include <cstdlib>

void propertyBroken(std::string_view property, std::string_view input) {
  // A string_view need not end in a null, so each length goes along as the precision.
  std::fprintf(stderr, "property broken: %.*s\ninput: %.*s\n",
               static_cast<int>(property.size()), property.data(),
               static_cast<int>(input.size()), input.data());
  std::fflush(stderr);
  std::abort();
}

std::string quoted(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "\"";
  bool afterHex = false;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const bool hexDigit = (byte >= '0' && byte <= '9') ||
                          (byte >= 'a' && byte <= 'f') ||
                          (byte >= 'A' && byte <= 'F');
    if (byte == '\n') {
      text += "\\n";
    } else if (byte == '\r') {
      text += "\\r";
    } else if (byte == '"' || byte == '\\') {
      text += '\\';
      text += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xf];
      afterHex = true;
      // Skips the reset below, so the next byte knows that it follows a hex escape: 0x92 and then
      // 'a' come out as "\x92""a".
      continue;
    } else if (afterHex && hexDigit) {
      // A hex escape would swallow this digit: close and reopen the literal.
      text += "\"\"";
      text += c;
    } else {
      text += c;
    }
    afterHex = false;
  }
  return text + '"';
}
