// What the terminal edition decides on its own: the character set a locale's
// name stands for, where a key's escape sequence ends, where the key that ends
// the pause ends, and which signal the terminal's signals serve when it
// arrives with a key or after the last wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "EscapeSequence.h"
#include "KeyDecoder.h"
#include "Terminal.h"
#include "TerminalPause.h"
#include "TerminalSignals.h"

TEST(LocaleNameTest, TheFirstVariableSetDecides) {
  const struct {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    Charset charset;
  } cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", Charset::Utf8},
      {nullptr, nullptr, "en_US.utf8", Charset::Utf8},
      {nullptr, nullptr, "de_DE.Utf-8@euro", Charset::Utf8},
      {nullptr, nullptr, "en_US.CP1252", Charset::Windows1252},
      {nullptr, nullptr, "xx.windows-1252", Charset::Windows1252},
      {nullptr, nullptr, "en_US.ISO-8859-1", Charset::Other},
      {nullptr, nullptr, "C", Charset::Other},
      {nullptr, nullptr, nullptr, Charset::Other},
      {"", "", "xx_XX.UTF-8", Charset::Utf8},  // empty counts as not set
      {"C", nullptr, "en_US.UTF-8", Charset::Other},
      {nullptr, "fr_FR.UTF8", "C", Charset::Utf8},
      {nullptr, nullptr, "UTF-8", Charset::Other},  // no codeset part
  };
  for (const auto& c : cases) {
    EXPECT_EQ(charsetOfLocaleName(c.lcAll, c.lcCtype, c.lang), c.charset)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-")
        << " " << (c.lang ? c.lang : "-");
  }
  EXPECT_EQ(charsetOfCodeset("ANSI_X3.4-1968"), Charset::Other);  // C's
  EXPECT_EQ(charsetOfCodeset("CP1252"), Charset::Windows1252);
}

namespace {

using std::chrono::milliseconds;

// The bytes typed after the key, given what arrived and when (milliseconds
// after the key's first byte).
std::string typedAfter(
    std::initializer_list<std::pair<std::string, int>> arrivals) {
  KeyDecoder key;
  for (const auto& [bytes, at] : arrivals) key.take(bytes, milliseconds(at));
  key.finish();
  return key.typedAfter();
}

}  // namespace

TEST(EscapeSequenceTest, EachCharacterIsPlacedInTheKeysSequence) {
  using Step = EscapeSequence::Step;
  const struct {
    const char* what;
    std::u32string typed;
    std::vector<Step> steps;
  } cases[] = {
      {"text", U"ab", {Step::Outside, Step::Outside}},
      {"an arrow", U"\x1b[A", {Step::Begins, Step::GoesOn, Step::Ends}},
      {"Delete",
       U"\x1b[3~",
       {Step::Begins, Step::GoesOn, Step::GoesOn, Step::Ends}},
      {"an SS3 key", U"\x1bOH", {Step::Begins, Step::GoesOn, Step::Ends}},
      {"the next key after one",
       U"\x1b[Ax\x1b",
       {Step::Begins, Step::GoesOn, Step::Ends, Step::Outside, Step::Begins}},
      {"Meta-b, then text",
       U"\x1b"
       U"bx",
       {Step::Begins, Step::Breaks, Step::Outside}},
      {"ESC twice", U"\x1b\x1b", {Step::Begins, Step::Breaks}},
      {"a line end inside a CSI",
       U"\x1b[1\n",
       {Step::Begins, Step::GoesOn, Step::GoesOn, Step::Breaks}},
      {"a digit after SS3",
       U"\x1bO1",
       {Step::Begins, Step::GoesOn, Step::Breaks}},
      {"a wide character inside a CSI",
       U"\x1b[\u00e9",
       {Step::Begins, Step::GoesOn, Step::Breaks}},
  };
  for (const auto& c : cases) {
    EscapeSequence sequence;
    std::vector<Step> steps;
    for (const char32_t character : c.typed) {
      steps.push_back(sequence.take(character));
    }
    EXPECT_EQ(steps, c.steps) << c.what;
  }
}

TEST(KeyDecoderTest, OnlyTheRestOfTheKeyItselfIsDropped) {
  const struct {
    const char* what;
    std::string typedAfter;
    std::initializer_list<std::pair<std::string, int>> arrivals;
  } cases[] = {
      {"a letter", "", {{"x", 0}}},
      {"a paste after Enter", "show\nn\n", {{"\nshow\nn\n", 0}}},
      {"keys typed quickly", "look\n", {{"x", 0}, {"look", 5}, {"\n", 9}}},
      {"an arrow at once", "", {{"\x1b[A", 0}}},
      {"an arrow in pieces", "", {{"\x1b", 0}, {"[", 10}, {"A", 20}}},
      {"a function key", "", {{"\x1b[15~", 0}}},
      {"an SS3 key and what follows", "look", {{"\x1bOP", 0}, {"look", 1}}},
      {"an arrow then typing", "ls", {{"\x1b[Als", 0}}},
      {"ESC alone, then a letter", "x", {{"\x1b", 0}, {"x", 3}}},
      {"a UTF-8 letter in pieces", "e", {{"\xc3", 0}, {"\xa9", 4}, {"e", 6}}},
      {"a UTF-8 letter cut short", "e", {{"\xe2\x80", 0}, {"e", 1}}},
      {"the rest too late", "[A", {{"\x1b", 0}, {"[A", 51}}},
      {"a UTF-8 rest too late", "\xa9", {{"\xc3", 0}, {"\xa9", 80}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(typedAfter(c.arrivals), c.typedAfter) << c.what;
  }
}

TEST(KeyDecoderTest, EveryByteAfterEscBracketOrEscOAsEcma48HasIt) {
  // After ESC [, parameter and intermediate bytes (0x20 to 0x3F) go on and a
  // final byte (0x40 to 0x7E) ends the key; after ESC O only a final byte
  // belongs to it. Any other byte is typed after the key.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string given(1, static_cast<char>(byte));
    const bool goesOn = byte >= 0x20 && byte <= 0x3f;
    const bool ends = byte >= 0x40 && byte <= 0x7e;
    EXPECT_EQ(typedAfter({{"\x1b[" + given + "Az", 0}}), goesOn ? "z"
                                                         : ends ? "Az"
                                                                : given + "Az")
        << "ESC [ then byte " << byte;
    EXPECT_EQ(typedAfter({{"\x1bO" + given + "z", 0}}),
              ends ? "z" : given + "z")
        << "ESC O then byte " << byte;
  }
}

TEST(KeyDecoderTest, WaitsOnlyWhileTheKeyIsUnfinished) {
  KeyDecoder letter;
  letter.take("x", milliseconds(0));
  EXPECT_FALSE(letter.waiting());

  KeyDecoder arrow;
  arrow.take("\x1b[", milliseconds(0));
  EXPECT_TRUE(arrow.waiting());
  arrow.take("A", milliseconds(2));
  EXPECT_FALSE(arrow.waiting());

  KeyDecoder cut;
  cut.take("\x1b", milliseconds(0));
  EXPECT_TRUE(cut.waiting());
  cut.finish();
  EXPECT_FALSE(cut.waiting());
}

namespace {

// Keys that arrive at set times on a clock of the test's own: a wait moves
// the clock on to the next arrival, or by the whole time allowed.
class ArrivingKeys : public KeyInput {
 public:
  ArrivingKeys(std::initializer_list<std::pair<int, std::string>> arrivals)
      : arrivals_(arrivals.begin(), arrivals.end()) {}

  bool waitForBytes(milliseconds timeout) override {
    if (arrivals_.empty()) return false;
    const milliseconds next(arrivals_.front().first);
    if (next <= now_) return true;
    if (timeout >= milliseconds::zero() && next - now_ > timeout) {
      now_ += timeout;
      return false;
    }
    now_ = next;
    return true;
  }

  std::string readBytes() override {
    std::string bytes;
    while (!arrivals_.empty() &&
           milliseconds(arrivals_.front().first) <= now_) {
      bytes += arrivals_.front().second;
      arrivals_.pop_front();
    }
    return bytes;
  }

  milliseconds now() override { return now_; }

  // What the pause left for the first prompt to read.
  std::string unread() const {
    std::string bytes;
    for (const auto& arrival : arrivals_) bytes += arrival.second;
    return bytes;
  }

 private:
  std::deque<std::pair<int, std::string>> arrivals_;
  milliseconds now_{0};
};

}  // namespace

TEST(PauseTest, WaitsForTheRestOfTheKeyAndNoLonger) {
  const struct {
    const char* what;
    std::initializer_list<std::pair<int, std::string>> arrivals;
    std::string typedAfter;
    std::string unread;
  } cases[] = {
      {"an arrow in two pieces", {{0, "\x1b"}, {10, "[A"}}, "", ""},
      {"an arrow in three", {{5, "\x1b"}, {20, "["}, {40, "A"}}, "", ""},
      {"a letter of two bytes", {{0, "\xc3"}, {30, "\xa9look"}}, "look", ""},
      {"Esc, then a key too late", {{0, "\x1b"}, {60, "[A"}}, "", "[A"},
      {"a letter: no wait at all", {{0, "x"}, {1, "look"}}, "", "look"},
      {"a paste", {{0, "xlook\nn\n"}}, "look\nn\n", ""},
  };
  for (const auto& c : cases) {
    ArrivingKeys keys(c.arrivals);
    EXPECT_EQ(takeKey(keys), c.typedAfter) << c.what;
    EXPECT_EQ(keys.unread(), c.unread) << c.what;
  }
}

namespace {

// A terminal as standard input, so that the signals are recorded (in a death
// test's child: the test program's own standard input stays as it was). The
// pseudo-terminal's master stays open for the child's life.
void terminalAsStandardInput() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(2);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (terminal < 0 || dup2(terminal, STDIN_FILENO) != STDIN_FILENO) _exit(2);
}

// In a death test's child: the signal's own action, whatever the test
// program was started with (in the background of a script SIGINT and SIGQUIT
// come ignored, and TerminalSignals leaves a signal ignored that was so at its start).
void withItsOwnAction(int signal) { std::signal(signal, SIG_DFL); }

bool terminalsToBeHad() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return false;
  close(master);
  return true;
}

// The signals that end the game, that a test can let end its child
// (SIGQUIT would leave a core behind).
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The wait's first poll finds a key on standard input, and the signal that
// arrived with it (recorded by its handler, which wakes the wait);
// after that only the key.
class SignalWithAKey : public SignalPoll {
 public:
  explicit SignalWithAKey(int signal) : signal_(signal) {}

  int poll(pollfd (&watched)[2], int) override {
    watched[0].revents = POLLIN;
    watched[1].revents = 0;
    if (signal_ == 0) return 1;
    std::raise(signal_);
    signal_ = 0;
    watched[1].revents = POLLIN;
    return 2;
  }

 private:
  int signal_;
};

}  // namespace

TEST(SignalsTest, ASignalThatArrivesWithAKeyEndsTheGameBeforeTheKeyIsRead) {
  if (!terminalsToBeHad()) GTEST_SKIP() << "no pseudo-terminal to be had";
  for (const int signal : kEndingSignals) {
    EXPECT_EXIT(
        {
          terminalAsStandardInput();
          withItsOwnAction(signal);
          TerminalSignals signals;
          SignalWithAKey inputs(signal);
          // The key read while the signal waits on record: a wrong end.
          signals.wait(TerminalSignals::kForever, inputs);
          _exit(0);
        },
        testing::KilledBySignal(signal), "")
        << strsignal(signal);
  }
}

TEST(SignalsTest, ASignalAfterTheLastWaitComesAgainWhenTheRecordEnds) {
  if (!terminalsToBeHad()) GTEST_SKIP() << "no pseudo-terminal to be had";
  for (const int signal : kEndingSignals) {
    EXPECT_EXIT(
        {
          terminalAsStandardInput();
          withItsOwnAction(signal);
          {
            TerminalSignals signals;
            std::raise(signal);  // recorded, and no wait to serve it
          }
          _exit(0);
        },
        testing::KilledBySignal(signal), "")
        << strsignal(signal);
  }
}

TEST(SignalsTest, ACtrlZAfterTheLastWaitStopsTheGameWhenTheRecordEnds) {
  if (!terminalsToBeHad()) GTEST_SKIP() << "no pseudo-terminal to be had";
  constexpr int kStopped = 3;
  EXPECT_EXIT(
      {
        terminalAsStandardInput();
        // What SIGTSTP does once the record has ended: here, an exit that
        // tells the stop came.
        std::signal(SIGTSTP, [](int) { _exit(kStopped); });
        {
          TerminalSignals signals;
          std::raise(SIGTSTP);  // recorded, and no wait to serve it
        }
        _exit(0);
      },
      testing::ExitedWithCode(kStopped), "");
}
