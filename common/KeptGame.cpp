/*
 * Writes a game's seed and lines as text and reads them back, sorting whatever it cannot accept
 * into kinds of fault. The reader first sends anything that looks like the page's JSON to the
 * other reader. Otherwise it walks the bytes with one position that moves past each complete line:
 * format, seed, then the game's lines. The whole text is built from the same head and line pieces
 * that can be written one at a time, so a file grown line by line equals one written at once.
 */
#include "KeptGame.h"

#include "PageJsonGame.h"
#include "TypedLine.h"

namespace {

constexpr std::string_view kFormatName = "kings-dungeon kept game ";
constexpr std::string_view kFormat = "1";
constexpr std::string_view kSeed = "seed ";

// Takes the next line of `bytes` from `at`, without its line feed; false
// when no line feed ends it.
bool nextLine(std::string_view bytes, std::size_t& at, std::string_view& line) {
  // On failure neither `at` nor `line` changes, so a caller can still look at the unfinished rest
  // from `at`.
  const std::size_t end = bytes.find('\n', at);
  if (end == std::string_view::npos) return false;
  line = bytes.substr(at, end - at);
  at = end + 1;
  return true;
}

// A whole number written as the game writes one: digits, no leading zero.
bool readNumber(std::string_view text, unsigned long long limit,
                unsigned long long& value) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<unsigned long long>(c - '0');
    // Tests before multiplying, so the value never overflows. With limit 4294967295 and 429496729
    // read so far, a next digit 5 passes (4294967290 / 10 is 429496729), but 6 fails (4294967289 /
    // 10 is 429496728).
    if (value > (limit - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

KeptGameReading faulty(KeptGameReading::Fault fault) {
  KeptGameReading reading;
  reading.fault = fault;
  return reading;
}

}  // namespace

std::string keptGameHead(unsigned seed) {
  return std::string(kFormatName) + std::string(kFormat) + "\n" +
         std::string(kSeed) + std::to_string(seed) + "\n";
}

std::string keptGameLine(std::string_view line) {
  return std::string(line) + "\n";
}

std::string keptGameText(const KeptGame& game) {
  std::string text = keptGameHead(game.seed);
  for (const std::string& line : game.lines) text += keptGameLine(line);
  return text;
}

KeptGameReading readKeptGame(std::string_view bytes) {
  using Fault = KeptGameReading::Fault;
  if (looksLikePageJson(bytes)) return readPageJsonGame(bytes);
  std::size_t at = 0;
  std::string_view line;
  if (!nextLine(bytes, at, line)) {
    // A file cut inside its first line still shows what it was to be.
    const std::string_view begun =
        bytes.substr(0, std::min(bytes.size(), kFormatName.size()));
    // An empty file has to be ruled out by itself, since every text starts with the empty one.
    const bool ours = !bytes.empty() && kFormatName.starts_with(begun);
    return faulty(ours ? Fault::CutShort : Fault::NotAGame);
  }
  if (!line.starts_with(kFormatName)) return faulty(Fault::NotAGame);
  const std::string_view format = line.substr(kFormatName.size());
  unsigned long long number = 0;
  if (!readNumber(format, ~0ull, number)) return faulty(Fault::NotAGame);
  if (format != kFormat) {
    // Only 0 is left for the second case: 1 is the current format, and a leading zero was refused
    // above.
    return faulty(number > 1 ? Fault::NewerFormat : Fault::NotAGame);
  }
  if (!nextLine(bytes, at, line)) {
    // Either way round counts as cut short: a rest of "se" begins the seed's label, a rest of
    // "seed 17" goes beyond it. An empty rest does too.
    return faulty(std::string_view(kSeed).starts_with(bytes.substr(at)) ||
                          bytes.substr(at).starts_with(kSeed)
                      ? Fault::CutShort
                      : Fault::Damaged);
  }
  unsigned long long seed = 0;
  if (!line.starts_with(kSeed) ||
      !readNumber(line.substr(kSeed.size()), 0xFFFFFFFFull, seed)) {
    return faulty(Fault::Damaged);
  }
  KeptGameReading reading;
  reading.game.seed = static_cast<unsigned>(seed);
  while (at < bytes.size()) {
    const std::size_t start = at;
    // A last line without its line feed may be only part of what was typed, so the whole file is
    // refused rather than that line dropped.
    if (!nextLine(bytes, at, line)) return faulty(Fault::CutShort);
    // The game keeps no longer line: this one was not written by it.
    if (line.size() > kLongestLine) return faulty(Fault::Damaged);
    reading.lineStarts.push_back(start);
    reading.game.lines.emplace_back(line);
  }
  return reading;
}

std::string_view describeFault(KeptGameReading::Fault fault) {
  switch (fault) {
    // No fault gives the empty text. All the texts are literals, so the views stay valid after the
    // reading is gone.
    case KeptGameReading::Fault::None:
      break;
    case KeptGameReading::Fault::NotAGame:
      return "is not a kept game";
    case KeptGameReading::Fault::NewerFormat:
      return "was kept by a newer version of the game";
    case KeptGameReading::Fault::CutShort:
      return "was cut short";
    case KeptGameReading::Fault::Damaged:
      return "is damaged";
  }
  return "";
}
