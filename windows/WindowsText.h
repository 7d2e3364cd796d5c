// Text files as Windows writes them, read as the game reads its lines.
#pragma once

#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>

// A stream buffer over a byte source (standard input, where it is a file or
// a pipe) that hands on text in the game's own encoding, Windows-1252:
// - a UTF-8 byte-order mark at the start (Notepad's "UTF-8 with BOM") is
//   skipped, and the bytes after it are handed on as they come;
// - a source that starts with UTF-16LE's byte-order mark (FF FE, what
//   Windows PowerShell 5.1's `>` and Out-File write) is read as UTF-16 and
//   handed on as Windows-1252, a character outside it as typed characters
//   are taken (mostly '?'); a last odd byte is no character and is dropped;
// - any other source is handed on byte for byte.
// Reads take what the source has (a pipe may give a line at a time): a
// line is handed on as soon as it has come.
class WindowsText : public std::streambuf {
 public:
  // Reads at most `size` bytes into `data`: the count, 0 at the end of the
  // source, less than 0 when it fails (taken as the end).
  using ReadFunction = std::function<long(char* data, std::size_t size)>;

  explicit WindowsText(ReadFunction read);

 protected:
  int_type underflow() override;

 private:
  enum class Encoding { Unknown, Bytes, Utf16 };
  bool readMore();
  void identify();
  void decodeUtf16();

  ReadFunction read_;
  Encoding encoding_ = Encoding::Unknown;
  bool ended_ = false;
  std::string raw_;    // read from the source, not yet handed on
  std::string given_;  // what the game reads now
};
