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

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::uint32_t kReplacement = 0xFFFD;

bool isHighSurrogate(std::uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(std::uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A JSON string as the page had it: its UTF-8 (each lone surrogate as
// U+FFFD, as the page's encoder wrote one), how many UTF-16 units it held,
// and whether a lone surrogate was among them.
struct JsonString {
  std::string utf8;
  std::size_t units = 0;
  bool loneSurrogate = false;
};

// Just enough JSON for the page's kept games: values are read whole, and
// those of keys the game does not know are skipped.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  bool atEnd() {
    skipSpace();
    return at_ == text_.size();
  }
  bool take(char c) {
    skipSpace();
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  char peek() {
    skipSpace();
    return at_ == text_.size() ? '\0' : text_[at_];
  }

  std::optional<JsonString> string() {
    if (!take('"')) return std::nullopt;
    JsonString read;
    std::uint32_t high = 0;  // a high surrogate waiting for its low; 0: none
    const auto flushHigh = [&] {
      if (high == 0) return;
      appendUtf8(read.utf8, kReplacement);
      read.loneSurrogate = true;
      high = 0;
    };
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') {
        flushHigh();
        return read;
      }
      if (c < 0x20) return std::nullopt;
      if (c != '\\') {
        flushHigh();
        read.utf8 += static_cast<char>(c);
        // Bytes of UTF-8 stand for characters: one unit each, two beyond
        // the basic plane (a four-byte character).
        if (!continuesUtf8(c)) read.units += c >= 0xF0 ? 2 : 1;
        continue;
      }
      if (at_ == text_.size()) return std::nullopt;
      const char escaped = text_[at_++];
      if (escaped != 'u') {
        flushHigh();
        const char* const from = "\"\\/bfnrt";
        const char* const to = "\"\\/\b\f\n\r\t";
        const std::string_view known(from);
        const std::size_t which = known.find(escaped);
        if (which == std::string_view::npos) return std::nullopt;
        read.utf8 += to[which];
        ++read.units;
        continue;
      }
      std::uint32_t unit = 0;
      for (int i = 0; i < 4; ++i) {
        if (at_ == text_.size()) return std::nullopt;
        const char h = text_[at_++];
        unit <<= 4;
        if (h >= '0' && h <= '9') {
          unit |= static_cast<std::uint32_t>(h - '0');
        } else if (h >= 'a' && h <= 'f') {
          unit |= static_cast<std::uint32_t>(h - 'a' + 10);
        } else if (h >= 'A' && h <= 'F') {
          unit |= static_cast<std::uint32_t>(h - 'A' + 10);
        } else {
          return std::nullopt;
        }
      }
      ++read.units;
      if (high != 0 && isLowSurrogate(unit)) {
        appendUtf8(read.utf8,
                   0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        high = 0;
        continue;
      }
      flushHigh();
      if (isHighSurrogate(unit)) {
        high = unit;
      } else if (isLowSurrogate(unit)) {
        appendUtf8(read.utf8, kReplacement);
        read.loneSurrogate = true;
      } else {
        appendUtf8(read.utf8, unit);
      }
    }
    return std::nullopt;
  }

  // A whole number as the page wrote one: digits, no sign, no fraction.
  std::optional<std::uint64_t> wholeNumber() {
    skipSpace();
    const std::size_t start = at_;
    std::uint64_t value = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      if (value > kLargestSeed) return std::nullopt;
      value = value * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
    }
    if (at_ == start || (at_ - start > 1 && text_[start] == '0')) {
      return std::nullopt;
    }
    return value;
  }

  std::optional<bool> boolean() {
    if (word("true")) return true;
    if (word("false")) return false;
    return std::nullopt;
  }

  // Skips any one value; false where there is none.
  bool skipValue(int depth = 0) {
    if (depth > 64) return false;
    switch (peek()) {
      case '"':
        return string().has_value();
      case '{':
      case '[':
        return skipList(depth);
      case 't':
      case 'f':
        return boolean().has_value();
      case 'n':
        return word("null");
      default:
        return skipNumber();
    }
  }

 private:
  void skipSpace() {
    while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
  }
  bool word(std::string_view w) {
    skipSpace();
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  bool skipNumber() {
    skipSpace();
    const std::size_t start = at_;
    while (at_ < text_.size() &&
           std::string_view("+-.0123456789eE").find(text_[at_]) !=
               std::string_view::npos) {
      ++at_;
    }
    return at_ > start;
  }
  bool skipList(int depth) {
    const bool object = take('{');
    if (!object) take('[');
    const char close = object ? '}' : ']';
    if (take(close)) return true;
    do {
      if (object && (!string() || !take(':'))) return false;
      if (!skipValue(depth + 1)) return false;
    } while (take(','));
    return take(close);
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

struct PageGame {
  std::optional<std::uint64_t> format;
  std::optional<std::uint64_t> seed;
  std::optional<bool> begun;
  std::optional<bool> ended;
  std::optional<std::vector<JsonString>> lines;
};

// The object's keys, the last of each name as JSON.parse keeps it; false
// where the text is no JSON object, or its lines no array of strings.
bool readObject(JsonReader& json, PageGame& game) {
  if (!json.take('{')) return false;
  if (json.take('}')) return json.atEnd();
  do {
    const std::optional<JsonString> key = json.string();
    if (!key || !json.take(':')) return false;
    const std::string& name = key->utf8;
    if (name == "format" || name == "seed") {
      auto& number = name == "format" ? game.format : game.seed;
      number = json.wholeNumber();
      if (!number && !json.skipValue()) return false;
    } else if (name == "begun" || name == "ended") {
      auto& flag = name == "begun" ? game.begun : game.ended;
      flag = json.boolean();
      if (!flag && !json.skipValue()) return false;
    } else if (name == "lines") {
      game.lines.reset();
      if (!json.take('[')) return false;
      std::vector<JsonString> lines;
      if (!json.take(']')) {
        do {
          std::optional<JsonString> line = json.string();
          if (!line || lines.size() == kMostLines) return false;
          lines.push_back(std::move(*line));
        } while (json.take(','));
        if (!json.take(']')) return false;
      }
      game.lines = std::move(lines);
    } else if (!json.skipValue()) {
      return false;
    }
  } while (json.take(','));
  return json.take('}') && json.atEnd();
}

bool holdsLineBreak(const std::string& line) {
  return line.find_first_of("\r\n") != std::string::npos;
}

KeptGameReading faulty(Fault fault) {
  KeptGameReading reading;
  reading.fault = fault;
  return reading;
}

}  // namespace

bool looksLikePageJson(std::string_view bytes) {
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '{';
}

KeptGameReading readPageJsonGame(std::string_view bytes) {
  JsonReader json(bytes);
  PageGame game;
  const bool read = readObject(json, game);
  // Only a page's game says its format, 1 or 2; anything else is no game.
  if (!game.format || *game.format == 0) return faulty(Fault::NotAGame);
  if (*game.format > 2) return faulty(Fault::NewerFormat);
  if (!read) return faulty(Fault::Damaged);
  const bool first = *game.format == 1;
  const bool ended = first ? false : game.ended.value_or(true);
  if (!game.seed || *game.seed > kLargestSeed || !game.begun ||
      (!first && !game.ended) || !game.lines || (!*game.begun && ended) ||
      (!*game.begun && !game.lines->empty())) {
    return faulty(Fault::Damaged);
  }
  KeptGameReading reading;
  reading.game.seed = static_cast<unsigned>(*game.seed);
  reading.ended = ended;
  for (const JsonString& line : *game.lines) {
    if (holdsLineBreak(line.utf8)) return faulty(Fault::Damaged);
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
