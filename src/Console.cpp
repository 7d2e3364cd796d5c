#include "Console.h"

#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>

std::string readLine() {
  std::string line;
  readLine(line);
  return line;
}

bool readLine(std::string& line) {
  line.clear();
  // Flushes the prompt first, as every read from std::cin does.
  const std::istream::sentry ready(std::cin, true);
  if (!ready) return false;
  std::streambuf* in = std::cin.rdbuf();
  for (auto ch = in->sbumpc(); ch != std::char_traits<char>::eof();
       ch = in->sbumpc()) {
    if (ch == '\n') return true;
    if (line.size() < kLongestLine)
      line += std::char_traits<char>::to_char_type(ch);
  }
  std::cin.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit
                                 : std::ios::eofbit);
  return !line.empty();
}

bool standardInputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool localeUsesUtf8() {
  // Ask the C library about the user's locale, then put the program's own
  // locale back: nothing else in the game may depend on it.
  const std::string programLocale = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  std::setlocale(LC_CTYPE, programLocale.c_str());
  return utf8;
}

namespace {

// The signals that end the game while the terminal is in key-press mode.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

termios savedTerminal;

// Puts the terminal back, then lets the signal end the program as it would
// have without us.
void restoreTerminalAndRaise(int signal) {
  tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

// Switches the terminal to one-key reads without echo for its lifetime.
class KeyPressMode {
 public:
  KeyPressMode() {
    if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    active_ = true;
    catchEndingSignals();
    termios raw = savedTerminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }

  ~KeyPressMode() {
    if (!active_) return;
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    for (int i = 0; i < kSignalCount; ++i) {
      sigaction(kEndingSignals[i], &previous_[i], nullptr);
    }
  }

  KeyPressMode(const KeyPressMode&) = delete;
  KeyPressMode& operator=(const KeyPressMode&) = delete;

  bool active() const { return active_; }

 private:
  void catchEndingSignals() {
    struct sigaction restore {};
    restore.sa_handler = restoreTerminalAndRaise;
    sigemptyset(&restore.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
      sigaction(kEndingSignals[i], nullptr, &previous_[i]);
      // A signal the game was started to ignore stays ignored.
      if (previous_[i].sa_handler == SIG_IGN) continue;
      sigaction(kEndingSignals[i], &restore, nullptr);
    }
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

void waitForKeyPress() {
  {
    // The terminal is ready for the key before the player is asked for it.
    KeyPressMode mode;
    std::cout << "Press any key to continue . . . " << std::flush;
    if (mode.active()) {
      char key[64];
      const ssize_t count = readKeyBytes(key, sizeof key);
      dropRestOfKey(count > 0 && key[0] == '\x1b');
    }
  }
  std::cout << '\n';
}

namespace {

// Windows-1252 bytes 0x80 to 0x9F as Unicode; the five bytes it leaves
// undefined keep their own value. Bytes 0xA0 to 0xFF equal their code point.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, unsigned char byte) {
  if (byte < 0x80) {
    out += static_cast<char>(byte);
    return;
  }
  const unsigned code = byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
  if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (code & 0x3F));
}

}  // namespace

OutputLayer::OutputLayer(std::ostream& stream)
    : stream_(stream), below_(stream.rdbuf()) {
  setp(buffer_, buffer_ + sizeof buffer_);
  stream_.rdbuf(this);
}

OutputLayer::~OutputLayer() { stream_.rdbuf(below_); }

OutputLayer::int_type OutputLayer::overflow(int_type ch) {
  if (!deliverBuffered()) return traits_type::eof();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

int OutputLayer::sync() { return deliverBuffered() && flushBelow() ? 0 : -1; }

bool OutputLayer::deliverBuffered() {
  const auto size = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_, buffer_ + sizeof buffer_);
  return size == 0 || deliver(buffer_, size);
}

DescriptorOutput::DescriptorOutput(std::ostream& stream, int descriptor)
    : OutputLayer(stream), descriptor_(descriptor) {}

DescriptorOutput::~DescriptorOutput() { sync(); }

bool DescriptorOutput::deliver(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(descriptor_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

Utf8Output::Utf8Output(std::ostream& stream) : OutputLayer(stream) {}

Utf8Output::~Utf8Output() { sync(); }

bool Utf8Output::deliver(const char* data, std::size_t size) {
  converted_.clear();
  for (std::size_t i = 0; i < size; ++i) {
    appendUtf8(converted_, static_cast<unsigned char>(data[i]));
  }
  const auto length = static_cast<std::streamsize>(converted_.size());
  return below()->sputn(converted_.data(), length) == length;
}

bool Utf8Output::flushBelow() { return below()->pubsync() == 0; }
