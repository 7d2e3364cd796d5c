#include "KeyPause.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <iostream>

#include "PauseKey.h"
#include "PlayerInput.h"

namespace {

termios playerTerminal;  // as the player had it
termios keyTerminal;     // one key at a time, no echo
// Whether to draw the prompt again after `fg`: only on a terminal, so that a
// pipe gets no bytes beyond the game's.
bool redrawPrompt = false;

// Sets the terminal, but only while the game is in the foreground: a job in
// the background that touched it would be stopped by SIGTTOU.
void setTerminal(const termios& settings) {
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) return;
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  tcsetattr(STDIN_FILENO, TCSANOW, &settings);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

void setDefaultAction(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
}

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Ctrl-C, Ctrl-\, SIGTERM, SIGHUP: puts the terminal back, then lets the
// signal end the program as it would have without us.
void restoreTerminalAndRaise(int signal) {
  const int savedErrno = errno;
  setTerminal(playerTerminal);
  setDefaultAction(signal);
  raise(signal);
  errno = savedErrno;
}

void stopWithPlayersTerminal(int signal);

// `fg`: back to one-key reads, and the prompt again where the shell left the
// cursor, as the line editor draws a half-typed line again.
void resumeKeyPress(int) {
  const int savedErrno = errno;
  setTerminal(keyTerminal);
  if (redrawPrompt) {
    const std::string_view prompt = kPausePrompt;
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, "\r", 1);
    [[maybe_unused]] const ssize_t rest =
        write(STDOUT_FILENO, prompt.data(), prompt.size());
  }
  errno = savedErrno;
}

// Ctrl-Z: stops with the player's terminal; goes on here after `fg`.
void stopWithPlayersTerminal(int signal) {
  const int savedErrno = errno;
  setTerminal(playerTerminal);
  setDefaultAction(signal);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);  // stops here until continued
  setHandler(signal, stopWithPlayersTerminal);
  errno = savedErrno;
}

// The signals the pause handles, each with what it does.
struct HandledSignal {
  int number;
  void (*handler)(int);
  // A signal the game was started to ignore stays ignored.
  bool unlessIgnored;
};
constexpr HandledSignal kHandledSignals[] = {
    {SIGINT, restoreTerminalAndRaise, true},
    {SIGQUIT, restoreTerminalAndRaise, true},
    {SIGTERM, restoreTerminalAndRaise, true},
    {SIGHUP, restoreTerminalAndRaise, true},
    {SIGTSTP, stopWithPlayersTerminal, false},
    {SIGCONT, resumeKeyPress, false},
};
constexpr int kSignalCount = sizeof kHandledSignals / sizeof kHandledSignals[0];

// Holds the handled signals back for its lifetime, so that none arrives while
// the terminal and the handlers are half switched.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const HandledSignal& handled : kHandledSignals) {
      sigaddset(&held, handled.number);
    }
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Switches the terminal to one-key reads without echo for its lifetime, with
// handlers that give the player's terminal back on every way out.
class KeyPressMode {
 public:
  KeyPressMode() {
    SignalsHeld held;
    if (tcgetattr(STDIN_FILENO, &playerTerminal) != 0) return;
    active_ = true;
    keyTerminal = playerTerminal;
    keyTerminal.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyTerminal.c_cc[VMIN] = 1;
    keyTerminal.c_cc[VTIME] = 0;
    for (int i = 0; i < kSignalCount; ++i) {
      const HandledSignal& handled = kHandledSignals[i];
      sigaction(handled.number, nullptr, &previous_[i]);
      if (handled.unlessIgnored && previous_[i].sa_handler == SIG_IGN) {
        continue;
      }
      setHandler(handled.number, handled.handler);
    }
    setTerminal(keyTerminal);
  }

  ~KeyPressMode() {
    if (!active_) return;
    SignalsHeld held;
    setTerminal(playerTerminal);
    for (int i = 0; i < kSignalCount; ++i) {
      sigaction(kHandledSignals[i].number, &previous_[i], nullptr);
    }
  }

  KeyPressMode(const KeyPressMode&) = delete;
  KeyPressMode& operator=(const KeyPressMode&) = delete;

  bool active() const { return active_; }

 private:
  bool active_ = false;
  struct sigaction previous_[kSignalCount] {};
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
