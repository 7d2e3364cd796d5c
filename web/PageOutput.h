// The web page's output: each flush hands the game's bytes (Windows-1252) to
// the page, which adds them to the transcript.
#pragma once

#include <cstddef>
#include <ostream>

#include "OutputLayer.h"

class PageOutput : public OutputLayer {
 public:
  explicit PageOutput(std::ostream& stream);
  ~PageOutput() override;

 protected:
  bool deliver(const char* data, std::size_t size) override;
};
