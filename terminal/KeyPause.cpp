#include "KeyPause.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>
#include <optional>

#include "JobControl.h"
#include "PauseKey.h"
#include "PlayerInput.h"

namespace {

termios keyTerminal;  // one key at a time, no echo
// Whether to draw the prompt again after `fg`: only on a terminal, so that a
// pipe gets no bytes beyond the game's.
bool redrawPrompt = false;

// `fg`: back to one-key reads, and the prompt again where the shell left the
// cursor, as the line editor draws a half-typed line again.
void resumeKeyPress() {
  JobControl::setTerminal(keyTerminal);
  if (!redrawPrompt) return;
  const std::string_view prompt = kPausePrompt;
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, "\r", 1);
  [[maybe_unused]] const ssize_t rest =
      write(STDOUT_FILENO, prompt.data(), prompt.size());
}

// Switches the terminal to one-key reads without echo for its lifetime, and
// gives the player's terminal back on every way out.
class KeyPressMode {
 public:
  KeyPressMode() {
    SignalsHeld held;
    jobControl_.emplace(resumeKeyPress);
    if (!jobControl_->active()) return;
    tcgetattr(STDIN_FILENO, &keyTerminal);
    keyTerminal.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyTerminal.c_cc[VMIN] = 1;
    keyTerminal.c_cc[VTIME] = 0;
    JobControl::setTerminal(keyTerminal);
  }

  bool active() const { return jobControl_->active(); }

 private:
  std::optional<JobControl> jobControl_;
};

ssize_t readBytes(char* buffer, size_t size) {
  ssize_t count;
  do {
    count = read(STDIN_FILENO, buffer, size);
  } while (count < 0 && errno == EINTR);
  return count;
}

std::chrono::milliseconds elapsedSince(
    std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
}

// Reads the key, and the rest of it while it may still be arriving; returns
// the bytes that came after it.
std::string readKey() {
  PauseKey key;
  char bytes[256];
  ssize_t count = readBytes(bytes, sizeof bytes);
  if (count <= 0) return {};
  const auto start = std::chrono::steady_clock::now();
  key.take({bytes, static_cast<std::size_t>(count)}, {});
  while (key.waiting()) {
    const auto left = PauseKey::kWindow - elapsedSince(start);
    if (left.count() <= 0) break;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (count = readBytes(bytes, sizeof bytes)) <= 0) break;
    key.take({bytes, static_cast<std::size_t>(count)}, elapsedSince(start));
  }
  key.finish();
  return key.typedAfter();
}

}  // namespace

std::string waitForKeyPress() {
  std::string typedAfter;
  {
    redrawPrompt = isatty(STDOUT_FILENO) == 1;
    // The terminal is ready for the key before the player is asked for it.
    KeyPressMode mode;
    std::cout << kPausePrompt << std::flush;
    if (mode.active() && std::cout) typedAfter = readKey();
  }
  std::cout << '\n';
  return typedAfter;
}
