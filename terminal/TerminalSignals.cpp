#include "TerminalSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iterator>

namespace {

// What the handlers record. The pipe wakes a wait in poll(); it is made once
// and kept, so that a handler never writes to a closed descriptor.
volatile std::sig_atomic_t endingSignal = 0;
volatile std::sig_atomic_t stopAsked = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resizePending = 0;
volatile std::sig_atomic_t widthChanged = 1;
int wakePipe[2] = {-1, -1};

void record(int signal) {
  const int savedErrno = errno;
  switch (signal) {
    case SIGTSTP:
      stopAsked = 1;
      break;
    case SIGCONT:
      continued = 1;
      break;
    case SIGWINCH:
      widthChanged = 1;
      resizePending = 1;
      break;
    default:
      endingSignal = signal;
  }
  if (wakePipe[1] >= 0) {
    [[maybe_unused]] const ssize_t written = write(wakePipe[1], "", 1);
  }
  errno = savedErrno;
}

struct HandledSignal {
  int number;
  bool unlessIgnored;  // a signal the game was started to ignore stays so
};
constexpr HandledSignal kRecordedSignals[] = {
    {SIGINT, true}, {SIGQUIT, true},  {SIGTERM, true},
    {SIGHUP, true}, {SIGTSTP, false}, {SIGCONT, false},
};
static_assert(std::size(kRecordedSignals) ==
              TerminalSignals::kRecordedSignalCount);

void setAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void makeWakePipe() {
  if (wakePipe[0] >= 0) return;
  int ends[2];
  if (pipe(ends) != 0) return;
  for (int end : ends) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
  wakePipe[0] = ends[0];
  wakePipe[1] = ends[1];
}

void drainWakePipe() {
  char bytes[64];
  while (read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

// The standard input and the wake-up pipe, as they are.
class SystemPoll : public SignalPoll {
 public:
  int poll(pollfd (&watched)[2], int timeoutMs) override {
    return ::poll(watched, 2, timeoutMs);
  }
};

bool inForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

// Sets the terminal behind standard input, only in the foreground, and
// without being stopped for it should the shell take the terminal meanwhile.
void setTerminal(const termios& mode) {
  if (!inForeground()) return;
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

// Blocks the recorded signals for its lifetime, so that none arrives while
// the terminal and the handlers are half switched.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t recorded;
    sigemptyset(&recorded);
    for (const HandledSignal& handled : kRecordedSignals) {
      sigaddset(&recorded, handled.number);
    }
    sigprocmask(SIG_BLOCK, &recorded, &before_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

void followResizes() { setAction(SIGWINCH, record); }

bool takeResize() {
  if (widthChanged == 0) return false;
  widthChanged = 0;
  return true;
}

TerminalSignals::TerminalSignals() {
  const SignalsBlocked blocked;
  if (tcgetattr(STDIN_FILENO, &player_) != 0) return;
  active_ = true;
  makeWakePipe();
  drainWakePipe();
  endingSignal = 0;
  stopAsked = 0;
  continued = 0;
  resizePending = 0;
  for (std::size_t i = 0; i < std::size(kRecordedSignals); ++i) {
    const HandledSignal& handled = kRecordedSignals[i];
    sigaction(handled.number, nullptr, &previous_[i]);
    if (handled.unlessIgnored && previous_[i].sa_handler == SIG_IGN) continue;
    setAction(handled.number, record);
  }
}

TerminalSignals::~TerminalSignals() {
  if (!active_) return;
  {
    const SignalsBlocked blocked;
    setTerminal(player_);
    for (std::size_t i = 0; i < std::size(kRecordedSignals); ++i) {
      sigaction(kRecordedSignals[i].number, &previous_[i], nullptr);
    }
  }
  // What arrived after the last wait is not lost: it comes again, now that
  // the player's terminal and the signals' own actions are back.
  if (endingSignal != 0) raise(endingSignal);
  if (stopAsked != 0) raise(SIGTSTP);
}

void TerminalSignals::setGameMode(const termios& mode) {
  game_ = mode;
  gameModeKnown_ = true;
  setTerminal(game_);
}

void TerminalSignals::noteGameMode() {
  gameModeKnown_ = tcgetattr(STDIN_FILENO, &game_) == 0;
}

TerminalSignals::Event TerminalSignals::wait(
    std::chrono::milliseconds timeout) {
  SystemPoll inputs;
  return wait(timeout, inputs);
}

TerminalSignals::Event TerminalSignals::wait(std::chrono::milliseconds timeout,
                                             SignalPoll& inputs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    Event event;
    if (serve(event)) return event;
    int left = -1;
    if (timeout >= std::chrono::milliseconds::zero()) {
      const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - Clock::now());
      left = static_cast<int>(std::max<long long>(0, rest.count()));
    }
    pollfd ready[] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    const int count = inputs.poll(ready, left);
    if (count < 0 && errno == EINTR) continue;
    // A failing poll leaves it to the read to say what is wrong.
    if (count < 0) return Event::Input;
    if (count == 0) return Event::TimedOut;
    // A signal first, even where a key is there too: the key waits.
    if (ready[1].revents != 0) {
      drainWakePipe();
      continue;
    }
    if (ready[0].revents != 0) return Event::Input;
  }
}

// Acts on what the handlers recorded; true with the event for the waiting
// code where it has to act too.
bool TerminalSignals::serve(Event& event) {
  if (endingSignal != 0) endBy(endingSignal);
  if (stopAsked != 0) {
    stopAsked = 0;
    stop();
    // An ending signal sent to the stopped game takes effect as it goes on.
    if (endingSignal != 0) endBy(endingSignal);
  }
  // Continued in the background, the game draws nothing; the next `fg`
  // continues it again.
  if (continued != 0 && inForeground()) {
    continued = 0;
    if (gameModeKnown_) setTerminal(game_);
    event = Event::Continued;
    return true;
  }
  if (resizePending != 0) {
    resizePending = 0;
    event = Event::Resized;
    return true;
  }
  return false;
}

void TerminalSignals::endBy(int signal) {
  setTerminal(player_);
  std::fflush(stdout);
  // After Ctrl-C the shell ends the line itself, as it does for any program
  // it was interrupting (a shell writes a line end when its job dies of
  // SIGINT). After the other signals it writes its notice ("Quit",
  // "Terminated") where the cursor is, or nothing: the game ends its line.
  if (signal != SIGINT && inForeground() && isatty(STDOUT_FILENO) == 1) {
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, "\n", 1);
  }
  setAction(signal, SIG_DFL);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
  raise(signal);
  _exit(128 + signal);  // should its own end not have come
}

// Stops with the player's terminal; goes on here once continued. The SIGCONT
// that continues the game is recorded like any other.
void TerminalSignals::stop() {
  setTerminal(player_);
  std::fflush(stdout);
  setAction(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  setAction(SIGTSTP, record);
}
