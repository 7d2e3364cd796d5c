#include "WindowsText.h"

#include <string_view>

#include "CodePage.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr std::size_t kChunk = 4096;

bool isSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

WindowsText::WindowsText(ReadFunction read) : read_(std::move(read)) {}

WindowsText::int_type WindowsText::underflow() {
  while (gptr() == egptr()) {
    given_.clear();
    if (encoding_ == Encoding::Unknown) identify();
    if (encoding_ == Encoding::Utf16) {
      decodeUtf16();
    } else {
      given_.swap(raw_);
    }
    if (!given_.empty()) {
      setg(given_.data(), given_.data(), given_.data() + given_.size());
      break;
    }
    if (ended_ && raw_.empty()) return traits_type::eof();
    if (!readMore() && raw_.empty()) return traits_type::eof();
  }
  return traits_type::to_int_type(*gptr());
}

// False once the source has ended.
bool WindowsText::readMore() {
  if (ended_) return false;
  char chunk[kChunk];
  const long count = read_(chunk, sizeof chunk);
  if (count <= 0) {
    ended_ = true;
    return false;
  }
  raw_.append(chunk, static_cast<std::size_t>(count));
  return true;
}

// Waits for the first bytes until they show whether a byte-order mark
// starts the source.
void WindowsText::identify() {
  for (;;) {
    const auto starts = [this](std::string_view mark) {
      return std::string_view(raw_).substr(0, mark.size()) ==
             mark.substr(0, raw_.size());
    };
    const bool utf8 = starts(kUtf8Mark);
    const bool utf16 = starts(kUtf16Mark);
    if (utf8 && raw_.size() >= kUtf8Mark.size()) {
      raw_.erase(0, kUtf8Mark.size());
      encoding_ = Encoding::Bytes;
      return;
    }
    if (utf16 && raw_.size() >= kUtf16Mark.size()) {
      raw_.erase(0, kUtf16Mark.size());
      encoding_ = Encoding::Utf16;
      return;
    }
    if ((!utf8 && !utf16) || !readMore()) {
      encoding_ = Encoding::Bytes;
      return;
    }
  }
}

// Turns the whole UTF-16 units read so far into Windows-1252. A character
// beyond UTF-16's first plane (two units) is two '?', as when it is typed on
// the console, which hands over one unit at a time; a last odd byte waits
// for its partner, and at the end is nothing.
void WindowsText::decodeUtf16() {
  const std::size_t units = raw_.size() / 2;
  std::wstring text(units, L'\0');
  for (std::size_t i = 0; i < units; ++i) {
    text[i] =
        static_cast<wchar_t>(static_cast<unsigned char>(raw_[2 * i]) |
                             static_cast<unsigned char>(raw_[2 * i + 1]) << 8);
    if (isSurrogate(text[i])) text[i] = L'?';
  }
  given_ = toWindows1252(text);
  raw_.erase(0, 2 * units);
  if (ended_) raw_.clear();
}
