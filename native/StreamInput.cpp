#include "StreamInput.h"

#include <iostream>

#include "OutputLayer.h"

bool StreamInput::read(TypedLine& line, std::string_view rows,
                       const LineRequest&) {
  if (!writeAndFlush(rows)) return false;
  const bool begun = !pending_.empty();
  bool heldReturn = false;
  if (readPendingLine(line, heldReturn)) return true;
  return readStreamLine(line, begun, heldReturn);
}

void StreamInput::pause() {
  if (settings_.pause != nullptr) pending_ = settings_.pause();
}

// Takes a whole line typed ahead during the pause; an unfinished one is left
// at the front of `line` for the stream to complete, its last '\r' held back
// where that may start the line's end.
bool StreamInput::readPendingLine(TypedLine& line, bool& heldReturn) {
  if (pending_.empty()) return false;
  const auto end = pending_.find('\n');
  std::string_view typed = std::string_view(pending_).substr(0, end);
  const bool endsInReturn = settings_.crlfLineEnds && typed.ends_with('\r');
  if (endsInReturn) typed.remove_suffix(1);
  line.append(typed);
  if (end == std::string::npos) {
    pending_.clear();
    heldReturn = endsInReturn;
    return false;
  }
  pending_.erase(0, end + 1);
  return true;
}

// Reads std::cin up to the next line end; false when input ended before any
// byte. Where lines end in "\r\n", a '\r' is held back until the next byte
// shows whether it ends the line.
bool StreamInput::readStreamLine(TypedLine& line, bool begun, bool heldReturn) {
  std::istream& in = std::cin;
  const std::istream::sentry ready(in, true);
  if (!ready) {
    if (heldReturn) line.append('\r');
    return begun;
  }
  std::streambuf* buffer = in.rdbuf();
  // The bytes go to the line a chunk at a time.
  char chunk[256];
  std::size_t held = 0;
  const auto add = [&](char byte) {
    if (held == sizeof chunk) {
      line.append(std::string_view(chunk, held));
      held = 0;
    }
    chunk[held++] = byte;
  };
  for (auto ch = buffer->sbumpc(); ch != std::char_traits<char>::eof();
       ch = buffer->sbumpc()) {
    if (ch == '\n') {
      line.append(std::string_view(chunk, held));
      return true;
    }
    if (heldReturn) add('\r');
    heldReturn = settings_.crlfLineEnds && ch == '\r';
    if (!heldReturn) add(std::char_traits<char>::to_char_type(ch));
    begun = true;
  }
  if (heldReturn) add('\r');
  line.append(std::string_view(chunk, held));
  in.setstate(begun ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
  return begun;
}
