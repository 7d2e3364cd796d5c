#include "TypedLine.h"

#include <algorithm>
#include <utility>

#include "Utf8.h"

namespace {

// Where the UTF-8 character that `bytes` ends in starts, if the limit cut
// it short; else the size of `bytes`.
std::size_t endOfWholeCharacters(const std::string& bytes) {
  std::size_t start = bytes.size();
  const std::size_t earliest = bytes.size() >= 3 ? bytes.size() - 3 : 0;
  while (start > earliest && continuesUtf8(bytes[start - 1])) --start;
  if (start == 0) return bytes.size();
  const std::size_t lead = start - 1;
  const std::size_t length = utf8Length(bytes[lead]);
  return length > bytes.size() - lead ? lead : bytes.size();
}

}  // namespace

void TypedLine::append(std::string_view bytes) {
  const std::size_t room = kLongestLine - bytes_.size();
  if (bytes.size() > room) cut_ = true;
  bytes_.append(bytes.substr(0, std::min(room, bytes.size())));
}

std::string TypedLine::take() {
  if (cut_ && encoding_ == TextEncoding::Utf8) {
    bytes_.resize(endOfWholeCharacters(bytes_));
  }
  std::string line = std::move(bytes_);
  bytes_.clear();
  cut_ = false;
  return line;
}
