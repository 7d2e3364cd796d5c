/*
 * Sends line reads and pauses to one PlayerInput, at first plainInput, which useInput can swap.
 * The stream version shows the prompt, then reads std::cin byte by byte.
 */
#include "Console.h"

#include <iostream>

namespace {

StreamInput plainInput;
PlayerInput* inputInUse = &plainInput;

// Reads up to the next line end, keeping at most kLongestLine bytes.
bool readStreamLine(std::istream& in, std::string& line) {
  line.clear();
  const std::istream::sentry ready(in, true);
  if (!ready) return false;
  std::streambuf* buffer = in.rdbuf();
  for (auto ch = buffer->sbumpc(); ch != std::char_traits<char>::eof();
       ch = buffer->sbumpc()) {
    if (ch == '\n') return true;
    // Bytes past the limit are still read, so the rest of a long line does not become the next
    // one.
    if (line.size() < kLongestLine)
      line += std::char_traits<char>::to_char_type(ch);
  }
  // Text cut off by the end of input still counts as a line; failure is reported only when nothing
  // was read.
  in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit
                           : std::ios::eofbit);
  return !line.empty();
}

}  // namespace

bool PlayerInput::show(std::string_view text) {
  std::cout << text;
  return static_cast<bool>(std::cout.flush());
}

bool StreamInput::readLine(std::string& line, const LineRequest& request) {
  line.clear();
  if (!show(request.prompt)) return false;
  if (readStreamLine(std::cin, line)) return true;
  if (settings_.newlineAtEnd) std::cout << '\n';
  return false;
}

void StreamInput::pause() {
  if (settings_.pause != nullptr) settings_.pause();
}

void useInput(PlayerInput* input) {
  // Only the pointer is kept: the input has to outlive its use here.
  inputInUse = input != nullptr ? input : &plainInput;
}

bool readLine(std::string& line, const LineRequest& request) {
  return inputInUse->readLine(line, request);
}

std::string readLine(const LineRequest& request) {
  std::string line;
  readLine(line, request);
  return line;
}

void pauseForPlayer() { inputInUse->pause(); }
