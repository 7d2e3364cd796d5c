// The shape of an output layer that writes each byte of the game's text
// (Windows-1252) as something else: UTF-8, or plain ASCII.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "OutputLayer.h"

class TranslatingOutput : public OutputLayer {
 public:
  explicit TranslatingOutput(std::ostream& stream) : OutputLayer(stream) {}

 protected:
  // Appends what `byte` becomes to `out`.
  virtual void translate(unsigned char byte, std::string& out) const = 0;

  bool deliver(const char* data, std::size_t size) override;
  bool flushBelow() override;

 private:
  std::string translated_;
};
