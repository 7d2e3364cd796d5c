#include "PageJsonGame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TypedLine.h"
#include "Utf8.h"

namespace {

using Fault = KeptGameReading::Fault;

// The bounds the page kept: no game of more lines, no seed beyond 32 bits.
constexpr std::size_t kMostLines = 10000;
constexpr std::uint64_t kLargestSeed = 0xFFFFFFFFu;
constexpr std::uint32_t kReplacement = 0xFFFD;

bool isSurrogate(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDFFF;
}
bool isHighSurrogate(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

// A line as the page had it: its UTF-8 (each lone surrogate as U+FFFD, as
// the page's encoder wrote one), how many UTF-16 units it held, and
// whether a lone surrogate was among them.
struct PageLine {
  std::string utf8;
  std::size_t units = 0;
  bool loneSurrogate = false;
};

// The JSON that JSON.stringify wrote of the page's game, read as it wrote
// it: its keys in its order, no white space, its escapes.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool atEnd() const { return at_ == text_.size(); }
  bool take(std::string_view expected) {
    if (text_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }

  // Digits, no leading zero, at most 2^32 - 1.
  std::optional<std::uint64_t> number() {
    const std::size_t start = at_;
    std::uint64_t value = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
      if (value > kLargestSeed) return std::nullopt;
    }
    if (at_ == start || (at_ - start > 1 && text_[start] == '0')) {
      return std::nullopt;
    }
    return value;
  }

  std::optional<bool> boolean() {
    if (take("true")) return true;
    if (take("false")) return false;
    return std::nullopt;
  }

  std::optional<PageLine> line() {
    if (!take("\"")) return std::nullopt;
    PageLine read;
    std::uint32_t high = 0;  // a high surrogate waiting for its low; 0: none
    const auto lone = [&] {
      appendUtf8(read.utf8, kReplacement);
      read.loneSurrogate = true;
    };
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c != '\\') {
        if (high != 0) lone();
        high = 0;
        if (c == '"') return read;
        if (c < 0x20) return std::nullopt;
        read.utf8 += static_cast<char>(c);
        // A character of four bytes is two units, as JavaScript counts.
        if (!continuesUtf8(c)) read.units += c >= 0xF0 ? 2 : 1;
        continue;
      }
      if (at_ == text_.size()) return std::nullopt;
      const char escaped = text_[at_++];
      ++read.units;
      std::uint32_t unit = 0;
      if (escaped == 'u') {
        if (!hex(unit)) return std::nullopt;
      } else {
        const std::string_view from = "\"\\bfnrt";
        const std::size_t which = from.find(escaped);
        if (which == std::string_view::npos) return std::nullopt;
        unit = static_cast<unsigned char>("\"\\\b\f\n\r\t"[which]);
      }
      if (high != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
        appendUtf8(read.utf8,
                   0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        high = 0;
        continue;
      }
      if (high != 0) lone();
      high = 0;
      if (isHighSurrogate(unit)) {
        high = unit;
      } else if (isSurrogate(unit)) {
        lone();
      } else {
        appendUtf8(read.utf8, unit);
      }
    }
    return std::nullopt;
  }

 private:
  bool hex(std::uint32_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_ == text_.size()) return false;
      const char h = text_[at_++];
      const std::size_t digit = std::string_view("0123456789abcdef")
                                    .find(static_cast<char>(h | 0x20));
      if (digit == std::string_view::npos) return false;
      unit = unit << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

KeptGameReading faulty(Fault fault) {
  KeptGameReading reading;
  reading.fault = fault;
  return reading;
}

// Reads the page's game after its format; false where it is not as the
// page wrote it.
bool readAfterFormat(Reader& json, bool first, KeptGameReading& reading,
                     std::vector<PageLine>& lines) {
  std::optional<std::uint64_t> seed;
  std::optional<bool> begun;
  std::optional<bool> ended = false;
  if (!json.take(",\"seed\":") || !(seed = json.number()) ||
      !json.take(",\"begun\":") || !(begun = json.boolean())) {
    return false;
  }
  if (!first && (!json.take(",\"ended\":") || !(ended = json.boolean()))) {
    return false;
  }
  if (!json.take(",\"lines\":[")) return false;
  if (!json.take("]")) {
    do {
      std::optional<PageLine> line = json.line();
      if (!line || lines.size() == kMostLines) return false;
      lines.push_back(std::move(*line));
    } while (json.take(","));
    if (!json.take("]")) return false;
  }
  if (!json.take("}") || !json.atEnd()) return false;
  // A game not begun had no line and no end.
  if (!*begun && (*ended || !lines.empty())) return false;
  reading.game.seed = static_cast<unsigned>(*seed);
  reading.ended = *ended;
  return true;
}

}  // namespace

bool looksLikePageJson(std::string_view bytes) {
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '{';
}

KeptGameReading readPageJsonGame(std::string_view bytes) {
  const std::size_t start = bytes.find_first_not_of(" \t\r\n");
  Reader json(start == std::string_view::npos ? std::string_view()
                                              : bytes.substr(start));
  std::optional<std::uint64_t> format;
  if (!json.take("{\"format\":") || !(format = json.number()) || *format == 0) {
    return faulty(Fault::NotAGame);
  }
  if (*format > 2) return faulty(Fault::NewerFormat);
  const bool first = *format == 1;
  KeptGameReading reading;
  std::vector<PageLine> lines;
  if (!readAfterFormat(json, first, reading, lines)) {
    return faulty(Fault::Damaged);
  }
  for (const PageLine& line : lines) {
    if (line.utf8.find_first_of("\r\n") != std::string::npos) {
      return faulty(Fault::Damaged);
    }
    if (first) {
      // Format 1 bounded a line by its UTF-16 units, and cut it on reading.
      if (line.units > kLongestLine) return faulty(Fault::Damaged);
      TypedLine cut(TextEncoding::Utf8);
      cut.append(line.utf8);
      reading.game.lines.push_back(cut.take());
    } else {
      if (line.loneSurrogate || line.utf8.size() > kLongestLine) {
        return faulty(Fault::Damaged);
      }
      reading.game.lines.push_back(line.utf8);
    }
  }
  return reading;
}
