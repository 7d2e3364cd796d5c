// An output layer for terminals that speak UTF-8: the game's texts are
// Windows-1252.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "OutputLayer.h"

// Translates a stream from Windows-1252, the game's text encoding, to UTF-8.
class Utf8Output : public OutputLayer {
 public:
  explicit Utf8Output(std::ostream& stream);
  ~Utf8Output() override;

 protected:
  bool deliver(const char* data, std::size_t size) override;
  bool flushBelow() override;

 private:
  std::string converted_;
};
