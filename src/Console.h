// How the game meets the console: reading typed lines, the key-press pause,
// and writing the game's Windows-1252 text to a UTF-8 terminal.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

// Reads one whole line from standard input, without its line end and without
// trimming. At end of input the line read is empty.
std::string readLine();

// Reads one line into `line`; false at end of input, when nothing was read.
bool readLine(std::string& line);

bool standardInputIsTerminal();
bool standardOutputIsTerminal();

// True when the user's locale (LC_ALL, LC_CTYPE, LANG) encodes text as UTF-8.
bool localeUsesUtf8();

// Waits for one key press on the terminal behind standard input, without echo
// and without waiting for Enter; the rest of a multi-byte key is dropped. The
// terminal is restored as it was, also when a signal ends the game meanwhile.
void waitForKeyPress();

// While alive, translates everything written to `stream` from Windows-1252 to
// UTF-8. It buffers and passes text on only when the stream is flushed or its
// buffer fills, so it adds no writes of its own.
class Utf8Output : public std::streambuf {
 public:
  explicit Utf8Output(std::ostream& stream);
  ~Utf8Output() override;
  Utf8Output(const Utf8Output&) = delete;
  Utf8Output& operator=(const Utf8Output&) = delete;

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  bool passOn();

  std::ostream& stream_;
  std::streambuf* target_;
  char buffer_[4096];
  std::string converted_;
};
