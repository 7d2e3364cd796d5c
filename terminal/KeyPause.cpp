#include "KeyPause.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "PlayerInput.h"

namespace {

// The signals that end the game while the terminal is in key-press mode.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
// Ctrl-Z and `fg`.
constexpr int kJobSignals[] = {SIGTSTP, SIGCONT};
constexpr int kHandledSignals[] = {SIGINT, SIGQUIT, SIGTERM,
                                   SIGHUP, SIGTSTP, SIGCONT};
constexpr int kSignalCount = sizeof kHandledSignals / sizeof(int);

termios playerTerminal;  // as the player had it
termios keyTerminal;     // one key at a time, no echo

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

// Puts the terminal back, then lets the signal end the program as it would
// have without us.
void restoreTerminalAndRaise(int signal) {
  const int savedErrno = errno;
  setTerminal(playerTerminal);
  setDefaultAction(signal);
  raise(signal);
  errno = savedErrno;
}

void onJobSignal(int signal);

void catchJobSignal(int signal) {
  struct sigaction handler {};
  handler.sa_handler = onJobSignal;
  sigemptyset(&handler.sa_mask);
  sigaction(signal, &handler, nullptr);
}

// Ctrl-Z: stop with the player's terminal. `fg`: back to one-key reads.
void onJobSignal(int signal) {
  const int savedErrno = errno;
  if (signal == SIGTSTP) {
    setTerminal(playerTerminal);
    setDefaultAction(SIGTSTP);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);  // stops here until continued
    catchJobSignal(SIGTSTP);
  } else {
    setTerminal(keyTerminal);
  }
  errno = savedErrno;
}

// Switches the terminal to one-key reads without echo for its lifetime.
class KeyPressMode {
 public:
  KeyPressMode() {
    if (tcgetattr(STDIN_FILENO, &playerTerminal) != 0) return;
    active_ = true;
    keyTerminal = playerTerminal;
    keyTerminal.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyTerminal.c_cc[VMIN] = 1;
    keyTerminal.c_cc[VTIME] = 0;
    catchSignals();
    setTerminal(keyTerminal);
  }

  ~KeyPressMode() {
    if (!active_) return;
    setTerminal(playerTerminal);
    for (int i = 0; i < kSignalCount; ++i) {
      sigaction(kHandledSignals[i], &previous_[i], nullptr);
    }
  }

  KeyPressMode(const KeyPressMode&) = delete;
  KeyPressMode& operator=(const KeyPressMode&) = delete;

  bool active() const { return active_; }

 private:
  void catchSignals() {
    for (int i = 0; i < kSignalCount; ++i) {
      sigaction(kHandledSignals[i], nullptr, &previous_[i]);
    }
    struct sigaction restore {};
    restore.sa_handler = restoreTerminalAndRaise;
    sigemptyset(&restore.sa_mask);
    for (int signal : kEndingSignals) {
      // A signal the game was started to ignore stays ignored.
      struct sigaction before {};
      sigaction(signal, nullptr, &before);
      if (before.sa_handler != SIG_IGN) sigaction(signal, &restore, nullptr);
    }
    for (int signal : kJobSignals) catchJobSignal(signal);
  }

  bool active_ = false;
  struct sigaction previous_[kSignalCount] {};
};

ssize_t readKeyBytes(char* buffer, size_t size) {
  ssize_t count;
  do {
    count = read(STDIN_FILENO, buffer, size);
  } while (count < 0 && errno == EINTR);
  return count;
}

// An escape sequence (an arrow or function key) may reach us in pieces; wait
// a moment for the rest of it so that none of it is left for the first
// command.
void dropRestOfKey(bool escapeSequence) {
  char discard[64];
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int waitMs = escapeSequence ? 50 : 0;
  while (poll(&input, 1, waitMs) > 0 && (input.revents & POLLIN) != 0) {
    if (readKeyBytes(discard, sizeof discard) <= 0) break;
  }
  tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace

std::string waitForKeyPress() {
  {
    // The terminal is ready for the key before the player is asked for it.
    KeyPressMode mode;
    std::cout << kPausePrompt << std::flush;
    if (mode.active() && std::cout) {
      char key[64];
      const ssize_t count = readKeyBytes(key, sizeof key);
      dropRestOfKey(count > 0 && key[0] == '\x1b');
    }
  }
  std::cout << '\n';
  return {};
}
