#include "AsciiOutput.h"

namespace {

char asciiOf(char byte) {
  switch (static_cast<unsigned char>(byte)) {
    case 0x91:  // left single quote
    case 0x92:  // right single quote
      return '\'';
    case 0x93:  // left double quote
    case 0x94:  // right double quote
      return '"';
    default:
      return byte;
  }
}

}  // namespace

AsciiOutput::AsciiOutput(std::ostream& stream) : OutputLayer(stream) {}

AsciiOutput::~AsciiOutput() { sync(); }

bool AsciiOutput::deliver(const char* data, std::size_t size) {
  converted_.assign(data, size);
  for (char& byte : converted_) byte = asciiOf(byte);
  const auto length = static_cast<std::streamsize>(converted_.size());
  return below()->sputn(converted_.data(), length) == length;
}

bool AsciiOutput::flushBelow() { return below()->pubsync() == 0; }
