#include "TypedLine.h"

#include <algorithm>
#include <utility>

namespace {

// How many bytes a UTF-8 character takes, by its first byte; 0 for a byte
// that starts none (a continuation byte, or one never used in UTF-8).
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

bool isContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

// Where the UTF-8 character that `bytes` ends in starts, if the limit cut
// it short; else the size of `bytes`.
std::size_t endOfWholeCharacters(const std::string& bytes) {
  std::size_t start = bytes.size();
  const std::size_t earliest = bytes.size() >= 3 ? bytes.size() - 3 : 0;
  while (start > earliest &&
         isContinuation(static_cast<unsigned char>(bytes[start - 1]))) {
    --start;
  }
  if (start == 0) return bytes.size();
  const std::size_t lead = start - 1;
  const std::size_t length =
      utf8Length(static_cast<unsigned char>(bytes[lead]));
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
