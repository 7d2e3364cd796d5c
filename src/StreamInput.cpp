#include "StreamInput.h"

#include <algorithm>
#include <iostream>

namespace {

// Reads up to the next line end, keeping at most kLongestLine bytes.
bool readStreamLine(std::istream& in, std::string& line) {
  const std::istream::sentry ready(in, true);
  if (!ready) return !line.empty();
  std::streambuf* buffer = in.rdbuf();
  for (auto ch = buffer->sbumpc(); ch != std::char_traits<char>::eof();
       ch = buffer->sbumpc()) {
    if (ch == '\n') return true;
    if (line.size() < kLongestLine)
      line += std::char_traits<char>::to_char_type(ch);
  }
  in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit
                           : std::ios::eofbit);
  return !line.empty();
}

}  // namespace

bool StreamInput::readLine(std::string& line, const LineRequest& request) {
  line.clear();
  if (!show(request.prompt)) return false;
  if (readPendingLine(line)) return true;
  if (readStreamLine(std::cin, line)) return true;
  if (settings_.newlineAtEnd) std::cout << '\n';
  return false;
}

void StreamInput::pause() {
  if (settings_.pause != nullptr) pending_ = settings_.pause();
}

// Takes a whole line typed ahead during the pause; an unfinished one is left
// at the front of `line` for the stream to complete.
bool StreamInput::readPendingLine(std::string& line) {
  if (pending_.empty()) return false;
  const auto end = pending_.find('\n');
  line = pending_.substr(0, std::min(end, kLongestLine));
  if (end == std::string::npos) {
    pending_.clear();
    return false;
  }
  pending_.erase(0, end + 1);
  return true;
}
