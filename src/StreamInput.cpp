#include "StreamInput.h"

#include <iostream>

#include "OutputLayer.h"

namespace {

// Reads up to the next line end; false when input ended before any byte.
bool readStreamLine(std::istream& in, TypedLine& line, bool begun) {
  const std::istream::sentry ready(in, true);
  if (!ready) return begun;
  std::streambuf* buffer = in.rdbuf();
  for (auto ch = buffer->sbumpc(); ch != std::char_traits<char>::eof();
       ch = buffer->sbumpc()) {
    if (ch == '\n') return true;
    line.append(std::char_traits<char>::to_char_type(ch));
    begun = true;
  }
  in.setstate(begun ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
  return begun;
}

}  // namespace

bool StreamInput::read(TypedLine& line, std::string_view rows,
                       const LineRequest&) {
  if (!writeAndFlush(rows)) return false;
  const bool begun = !pending_.empty();
  if (readPendingLine(line)) return true;
  return readStreamLine(std::cin, line, begun);
}

void StreamInput::pause() {
  if (settings_.pause != nullptr) pending_ = settings_.pause();
}

// Takes a whole line typed ahead during the pause; an unfinished one is left
// at the front of `line` for the stream to complete.
bool StreamInput::readPendingLine(TypedLine& line) {
  if (pending_.empty()) return false;
  const auto end = pending_.find('\n');
  line.append(std::string_view(pending_).substr(0, end));
  if (end == std::string::npos) {
    pending_.clear();
    return false;
  }
  pending_.erase(0, end + 1);
  return true;
}
