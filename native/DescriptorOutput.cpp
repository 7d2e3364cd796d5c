#include "DescriptorOutput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

DescriptorOutput::DescriptorOutput(std::ostream& stream, int descriptor)
    : DeviceOutput(stream), descriptor_(descriptor) {}

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 30;

}  // namespace

DescriptorOutput::~DescriptorOutput() { sync(); }

bool DescriptorOutput::deliver(const char* data, std::size_t size) {
  if (error() != 0) return false;
  while (size > 0) {
    // At most a gigabyte a write: every system's write() takes that much,
    // Windows' counting in an unsigned int.
    const auto chunk =
        static_cast<unsigned>(std::min<std::size_t>(size, kChunk));
    const auto written = write(descriptor_, data, chunk);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      noteError(written < 0 ? errno : EIO);
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}
