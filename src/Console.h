// How the game meets the console: reading typed lines, the key-press pause,
// and writing the game's Windows-1252 text to a UTF-8 terminal.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

// Reads one whole line from standard input, without its line end and without
// trimming. At end of input the line read is empty.
std::string readLine();

// Reads one line into `line`; false at end of input, when nothing was read.
// Only the first kLongestLine bytes of a line are kept: no command, item name
// or answer comes near that length, so a longer line matches nothing either
// way, and an endless line cannot use up the memory.
bool readLine(std::string& line);
constexpr std::size_t kLongestLine = 4096;

bool standardInputIsTerminal();
bool standardOutputIsTerminal();

// True when the user's locale (LC_ALL, LC_CTYPE, LANG) encodes text as UTF-8.
bool localeUsesUtf8();

// Waits for one key press on the terminal behind standard input, without echo
// and without waiting for Enter; the rest of a multi-byte key is dropped. The
// terminal is restored as it was, also when a signal ends the game meanwhile.
void waitForKeyPress();

// Stands in for a stream's buffer while alive: collects what is written and
// delivers it in one piece when the stream is flushed or the buffer fills, so
// an output layer adds no writes of its own. Restores the stream at the end;
// each derived layer flushes in its own destructor, while its parts still
// exist.
class OutputLayer : public std::streambuf {
 public:
  explicit OutputLayer(std::ostream& stream);
  ~OutputLayer() override;
  OutputLayer(const OutputLayer&) = delete;
  OutputLayer& operator=(const OutputLayer&) = delete;

 protected:
  // The stream buffer that was in place before this layer.
  std::streambuf* below() const { return below_; }
  // Hands on collected bytes; false when they could not be written.
  virtual bool deliver(const char* data, std::size_t size) = 0;
  // Called after a delivery the stream asked to flush.
  virtual bool flushBelow() { return true; }

  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  bool deliverBuffered();

  std::ostream& stream_;
  std::streambuf* below_;
  char buffer_[8192];
};

// Writes a stream straight to a file descriptor, one write() per flush,
// however the C library would have buffered it.
class DescriptorOutput : public OutputLayer {
 public:
  DescriptorOutput(std::ostream& stream, int descriptor);
  ~DescriptorOutput() override;

 protected:
  bool deliver(const char* data, std::size_t size) override;

 private:
  int descriptor_;
};

// Translates a stream from Windows-1252, the game's text encoding, to UTF-8.
class Utf8Output : public OutputLayer {
 public:
  explicit Utf8Output(std::ostream& stream);
  ~Utf8Output() override;

 protected:
  bool deliver(const char* data, std::size_t size) override;
  bool flushBelow() override;

 private:
  std::string converted_;
};
