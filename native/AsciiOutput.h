// An output layer for terminals whose character set has no curly quotes (C,
// POSIX, ISO-8859-1, ...): the game's texts are Windows-1252, and the one
// byte of them beyond ASCII is the right single quote 0x92.
#pragma once

#include <ostream>
#include <string>

#include "TranslatingOutput.h"

// Writes Windows-1252's curly quotes (0x91 to 0x94) as the ASCII quotes ' and
// "; every other byte passes unchanged.
class AsciiOutput : public TranslatingOutput {
 public:
  explicit AsciiOutput(std::ostream& stream) : TranslatingOutput(stream) {}
  ~AsciiOutput() override { sync(); }

 protected:
  void translate(unsigned char byte, std::string& out) const override;
};
