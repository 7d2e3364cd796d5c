// An output layer for terminals that speak UTF-8: the game's texts are
// Windows-1252.
#pragma once

#include <ostream>
#include <string>

#include "TranslatingOutput.h"

// Translates a stream from Windows-1252, the game's text encoding, to UTF-8.
class Utf8Output : public TranslatingOutput {
 public:
  explicit Utf8Output(std::ostream& stream) : TranslatingOutput(stream) {}
  ~Utf8Output() override { sync(); }

 protected:
  void translate(unsigned char byte, std::string& out) const override;
};
