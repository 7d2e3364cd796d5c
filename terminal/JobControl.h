// Job control and the signals that end the game, while the game holds the
// terminal in a mode of its own: one key at a time at the pause, the line
// editor's mode at a prompt.
#pragma once

#include <csignal>

// For its lifetime: Ctrl-C, Ctrl-\, SIGTERM and SIGHUP give the player's
// terminal settings back and then end the game as the signal would (a signal
// the game was started to ignore stays ignored); Ctrl-Z gives them back and
// stops; `fg` (SIGCONT) calls `resume`, which takes the terminal again and
// draws what the player needs to see. The terminal is touched only while the
// game is in the foreground: a job in the background that touched it would
// be stopped again (SIGTTOU), and could then not even be ended. Handlers
// restart the read they interrupt. Only one lives at a time.
class JobControl {
 public:
  // `resume` runs in a signal handler, and only in the foreground.
  explicit JobControl(void (*resume)());
  ~JobControl();
  JobControl(const JobControl&) = delete;
  JobControl& operator=(const JobControl&) = delete;

  // False when standard input is no terminal: nothing is handled then.
  bool active() const { return active_; }

  // Sets the terminal behind standard input, only in the foreground.
  static void setTerminal(const struct termios& settings);

  // How many signals it handles.
  static constexpr int kSignalCount = 6;

 private:
  bool active_ = false;
  struct sigaction previous_[kSignalCount] {};
};

// Holds the signals JobControl handles back for its lifetime, so that none
// arrives while the terminal and the handlers are half switched.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};
