#include "AsciiOutput.h"

void AsciiOutput::translate(unsigned char byte, std::string& out) const {
  switch (byte) {
    case 0x91:  // left single quote
    case 0x92:  // right single quote
      out += '\'';
      break;
    case 0x93:  // left double quote
    case 0x94:  // right double quote
      out += '"';
      break;
    default:
      out += static_cast<char>(byte);
  }
}
