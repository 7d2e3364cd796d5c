/*
 * Hands a stream's bytes to a file descriptor until all are written or a write fails; after a
 * failure it refuses further data.
 */
#include "DescriptorOutput.h"

#include <unistd.h>

#include <cerrno>

DescriptorOutput::DescriptorOutput(std::ostream& stream, int descriptor)
    : DeviceOutput(stream), descriptor_(descriptor) {}

DescriptorOutput::~DescriptorOutput() { sync(); }

bool DescriptorOutput::deliver(const char* data, std::size_t size) {
  if (error() != 0) return false;
  while (size > 0) {
    const auto written = write(descriptor_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, so EIO stands for it.
      noteError(written < 0 ? errno : EIO);
      return false;
    }
    // A write may take less than it was given: after 3 of 10 bytes, the loop sends the other 7.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}
