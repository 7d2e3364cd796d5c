#include "DescriptorOutput.h"

#include <unistd.h>

#include <cerrno>

DescriptorOutput::DescriptorOutput(std::ostream& stream, int descriptor)
    : OutputLayer(stream), descriptor_(descriptor) {}

DescriptorOutput::~DescriptorOutput() { sync(); }

bool DescriptorOutput::deliver(const char* data, std::size_t size) {
  // Once a write has failed, the rest could only arrive with a gap in it.
  if (error_ != 0) return false;
  while (size > 0) {
    const ssize_t written = write(descriptor_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      error_ = written < 0 ? errno : EIO;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}
