// The terminal edition's one record of signals. Its handlers do nothing but
// record what arrived: a flag, and a byte on a pipe that wakes a wait for
// input. The code that waits for a key (the pause, the line editor) acts on
// them, outside the handlers: see TerminalSignals::wait().
#pragma once

#include <poll.h>
#include <termios.h>

#include <chrono>
#include <csignal>

// What the wait watches: standard input, and the pipe on which the
// handlers wake the wait. The game's polls both; a test drives the wait with
// what it makes them say.
class SignalPoll {
 public:
  virtual ~SignalPoll() = default;
  // As poll(2) with `watched` (standard input, then the wake-up pipe):
  // sets their revents and returns how many are ready, 0 when `timeoutMs`
  // passed first (never when it is negative), or -1 with errno.
  virtual int poll(pollfd (&watched)[2], int timeoutMs) = 0;
};

// Follows window resizes (SIGWINCH) from now on, for the whole game.
void followResizes();
// True once after each resize, and at first: the width is to be asked again.
bool takeResize();

// While the game has the terminal in a mode of its own (one key at a time
// at the pause, the line editor's at a prompt). Ctrl-C, Ctrl-\, SIGTERM and
// SIGHUP (unless the game was started to ignore them), Ctrl-Z and SIGCONT
// are recorded, and wait() serves them. The terminal is touched only while
// the game is in the foreground: a job in the background that touched it
// would be stopped again (SIGTTOU), and could then not even be ended. One
// lives at a time.
class TerminalSignals {
 public:
  // What a wait ended with.
  enum class Event {
    Input,      // standard input can be read
    TimedOut,   // the time given passed first
    Continued,  // the game was stopped and goes on: the game's mode is set
                // again, and the waiting code draws what the player needs
    Resized,    // the window changed its size
  };
  static constexpr std::chrono::milliseconds kForever{-1};
  // How many signals it sets and restores the handlers of (the resize,
  // followed for the whole game, apart).
  static constexpr int kRecordedSignalCount = 6;

  // Notes the player's terminal and starts recording. Inactive, recording
  // nothing, when standard input is no terminal.
  TerminalSignals();
  // The player's terminal and the signals' actions as they were.
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  bool active() const { return active_; }
  // The terminal as the player had it.
  const termios& playerMode() const { return player_; }
  // Sets the game's mode, and notes it to set again after `fg`.
  void setGameMode(const termios& mode);
  // Notes the mode the terminal is in now as the game's (the line editor
  // sets its own).
  void noteGameMode();

  // Waits until standard input can be read, `timeout` passes (kForever
  // never does) or the waiting code must act. Meanwhile an ending signal
  // ends the game: the player's terminal, the current line ended where the
  // shell does not end it (all but Ctrl-C), then the end the signal brings
  // without the game. Ctrl-Z stops it with the player's terminal.
  Event wait(std::chrono::milliseconds timeout);
  // The same, with what `inputs` says is ready.
  Event wait(std::chrono::milliseconds timeout, SignalPoll& inputs);

 private:
  bool serve(Event& event);
  [[noreturn]] void endBy(int signal);
  void stop();

  bool active_ = false;
  termios player_{};
  termios game_{};
  bool gameModeKnown_ = false;
  struct sigaction previous_[kRecordedSignalCount] {};
};
