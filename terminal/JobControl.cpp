#include "JobControl.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

termios playerTerminal;  // as the player had it
void (*resumeGame)() = nullptr;

void setDefaultAction(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
}

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

bool inForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

// Ctrl-C, Ctrl-\, SIGTERM, SIGHUP: the player's terminal, then the end the
// signal would have brought without us.
void restoreTerminalAndRaise(int signal) {
  const int savedErrno = errno;
  JobControl::setTerminal(playerTerminal);
  setDefaultAction(signal);
  raise(signal);
  errno = savedErrno;
}

// Ctrl-Z: stops with the player's terminal; goes on here after `fg`.
void stopWithPlayersTerminal(int signal) {
  const int savedErrno = errno;
  JobControl::setTerminal(playerTerminal);
  setDefaultAction(signal);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);  // stops here until continued
  setHandler(signal, stopWithPlayersTerminal);
  errno = savedErrno;
}

// `fg`, or any other continuing: the game takes the terminal again, but only
// if it is in the foreground; in the background its next read stops it.
void resumeInForeground(int) {
  const int savedErrno = errno;
  if (inForeground() && resumeGame != nullptr) resumeGame();
  errno = savedErrno;
}

struct HandledSignal {
  int number;
  void (*handler)(int);
  bool unlessIgnored;
};
constexpr HandledSignal kHandledSignals[] = {
    {SIGINT, restoreTerminalAndRaise, true},
    {SIGQUIT, restoreTerminalAndRaise, true},
    {SIGTERM, restoreTerminalAndRaise, true},
    {SIGHUP, restoreTerminalAndRaise, true},
    {SIGTSTP, stopWithPlayersTerminal, false},
    {SIGCONT, resumeInForeground, false},
};
constexpr int kSignalCount = JobControl::kSignalCount;
static_assert(sizeof kHandledSignals / sizeof kHandledSignals[0] ==
              kSignalCount);

}  // namespace

void JobControl::setTerminal(const termios& settings) {
  if (!inForeground()) return;
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  tcsetattr(STDIN_FILENO, TCSANOW, &settings);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

JobControl::JobControl(void (*resume)()) {
  SignalsHeld held;
  if (tcgetattr(STDIN_FILENO, &playerTerminal) != 0) return;
  active_ = true;
  resumeGame = resume;
  for (int i = 0; i < kSignalCount; ++i) {
    const HandledSignal& handled = kHandledSignals[i];
    sigaction(handled.number, nullptr, &previous_[i]);
    if (handled.unlessIgnored && previous_[i].sa_handler == SIG_IGN) continue;
    setHandler(handled.number, handled.handler);
  }
}

JobControl::~JobControl() {
  if (!active_) return;
  SignalsHeld held;
  setTerminal(playerTerminal);
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kHandledSignals[i].number, &previous_[i], nullptr);
  }
  resumeGame = nullptr;
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const HandledSignal& handled : kHandledSignals) {
    sigaddset(&held, handled.number);
  }
  sigprocmask(SIG_BLOCK, &held, &before_);
}

SignalsHeld::~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
