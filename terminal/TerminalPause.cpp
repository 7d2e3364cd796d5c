#include "TerminalPause.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "KeyDecoder.h"
#include "LineSource.h"
#include "PromptLayout.h"
#include "Terminal.h"
#include "TerminalSignals.h"

namespace {

using std::chrono::milliseconds;

// The pause's prompt laid out for the terminal's width: whole words, its
// dots together.
std::string pausePrompt() {
  return layOutKeyPrompt(kPausePrompt,
                         static_cast<std::size_t>(terminalWidth()));
}

// The terminal's keys, waited for under the terminal's signals: after `fg` the
// pause's prompt is drawn again where the shell left the cursor.
class TerminalKeys : public KeyInput {
 public:
  explicit TerminalKeys(TerminalSignals& signals) : signals_(signals) {}

  bool waitForBytes(milliseconds timeout) override {
    for (;;) {
      switch (signals_.wait(timeout)) {
        case TerminalSignals::Event::Input:
          return true;
        case TerminalSignals::Event::TimedOut:
          return false;
        case TerminalSignals::Event::Continued:
          redrawPrompt();
          break;
        case TerminalSignals::Event::Resized:
          break;
      }
    }
  }

  std::string readBytes() override {
    char bytes[256];
    ssize_t count;
    do {
      count = read(STDIN_FILENO, bytes, sizeof bytes);
    } while (count < 0 && errno == EINTR);
    return count > 0 ? std::string(bytes, static_cast<std::size_t>(count))
                     : std::string();
  }

  milliseconds now() override {
    return std::chrono::duration_cast<milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
  }

 private:
  // Only on a terminal, so that a pipe gets no bytes beyond the game's.
  static void redrawPrompt() {
    if (isatty(STDOUT_FILENO) != 1) return;
    std::cout << '\r' << pausePrompt() << std::flush;
  }

  TerminalSignals& signals_;
};

// One key at a time, without echo.
termios keyModeFrom(termios mode) {
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

std::string takeKey(KeyInput& input) {
  if (!input.waitForBytes(milliseconds(-1))) return {};
  std::string bytes = input.readBytes();
  if (bytes.empty()) return {};
  const milliseconds start = input.now();
  KeyDecoder key;
  key.take(bytes, {});
  while (key.waiting()) {
    const milliseconds left = KeyDecoder::kWindow - (input.now() - start);
    if (left <= milliseconds::zero() || !input.waitForBytes(left)) break;
    bytes = input.readBytes();
    if (bytes.empty()) break;
    key.take(bytes, input.now() - start);
  }
  key.finish();
  return key.typedAfter();
}

std::string pauseOnTerminal() {
  std::string typedAfter;
  {
    TerminalSignals signals;
    // The terminal is ready for the key before the player is asked for it.
    if (signals.active())
      signals.setGameMode(keyModeFrom(signals.playerMode()));
    std::cout << pausePrompt() << std::flush;
    if (signals.active() && std::cout) {
      TerminalKeys keys(signals);
      typedAfter = takeKey(keys);
    }
  }
  std::cout << '\n';
  return typedAfter;
}
