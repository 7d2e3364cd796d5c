/*
 * Turns each delivered byte into its replacement and passes the result below in one write; a short
 * write counts as failure.
 */
#include "TranslatingOutput.h"

bool TranslatingOutput::deliver(const char* data, std::size_t size) {
  translated_.clear();
  for (std::size_t i = 0; i < size; ++i) {
    translate(static_cast<unsigned char>(data[i]), translated_);
  }
  const auto length = static_cast<std::streamsize>(translated_.size());
  return below()->sputn(translated_.data(), length) == length;
}

bool TranslatingOutput::flushBelow() { return below()->pubsync() == 0; }
