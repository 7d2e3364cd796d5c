// A typed line as the game keeps it: at most kLongestLine bytes, cut where a
// character ends. Every line source builds its lines with one, so the cut is
// the same on every edition. Nor does any hold much more of a line while it
// is typed, so an endless line cannot use up the memory: a stream's line is
// cut as it is read, the terminal's line editor takes no character past
// kLongestLine of them, the Windows console's line no byte past the limit,
// and the web page hands over its lines cut as the game cuts them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// No command, item name or answer comes near this length, so a longer line
// matches nothing either way. The web page cuts its lines at the same limit.
inline constexpr std::size_t kLongestLine = 4096;

// How the bytes of a line are encoded, where the line source knows it: a
// line in UTF-8 is cut before a character that does not fit whole.
enum class TextEncoding { Bytes, Utf8 };

class TypedLine {
 public:
  explicit TypedLine(TextEncoding encoding = TextEncoding::Bytes)
      : encoding_(encoding) {}

  // Adds typed bytes; whatever lies beyond the limit is dropped.
  void append(std::string_view bytes);
  void append(char byte) { append(std::string_view(&byte, 1)); }

  // The line, cut where the last character that fits whole ends.
  std::string take();

 private:
  TextEncoding encoding_;
  std::string bytes_;
  bool cut_ = false;  // bytes were dropped
};
