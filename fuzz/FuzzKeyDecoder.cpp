// Fuzzes the key that ends the pause: bytes arrive in pieces at times the
// input chooses, and go through KeyDecoder directly and through takeKey's
// reading loop on a scripted clock. Checked for every input:
// - what is typed after the key is a suffix of the bytes, in order;
// - the bytes dropped are one key (one byte, an escape sequence or a UTF-8
//   character, whole or begun), all but its first within the window, and no
//   byte that would have continued it within the window is left over;
// - waiting() is true exactly while more of the key may still arrive;
// - the same bytes in other pieces at the same times give the same result;
// - takeKey waits no longer than the window once the key has begun, and what
//   it returns followed by what it left unread is what the decoder keeps.
#include <FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "KeyDecoder.h"
#include "Property.h"
#include "TerminalPause.h"

namespace {

using std::chrono::milliseconds;

// Bytes that arrive together, `at` after the key's first byte.
struct Piece {
  std::string bytes;
  milliseconds at;
};

// The pieces, the first one (the key's first byte) at 0 and each later one
// no earlier than the one before.
struct Arrival {
  std::vector<Piece> pieces;
  // Whether input ends after the last piece (else nothing more arrives).
  bool endsInput = false;

  std::string bytes() const {
    std::string all;
    for (const Piece& piece : pieces) all += piece.bytes;
    return all;
  }

  // When each byte arrived.
  std::vector<milliseconds> times() const {
    std::vector<milliseconds> at;
    for (const Piece& piece : pieces)
      at.insert(at.end(), piece.bytes.size(), piece.at);
    return at;
  }

  std::string describe() const {
    std::string text;
    for (const Piece& piece : pieces) {
      text += quoted(piece.bytes) + " at " + std::to_string(piece.at.count()) +
              " ms; ";
    }
    return text + (endsInput ? "then end of input" : "then nothing");
  }
};

Arrival arrivalFrom(FuzzedDataProvider& data) {
  Arrival arrival;
  arrival.endsInput = data.ConsumeBool();
  milliseconds at{0};
  while (data.remaining_bytes() > 0 && arrival.pieces.size() < 24) {
    std::string bytes = data.ConsumeRandomLengthString(12);
    // The key's first byte starts the clock; empty pieces after it are ticks
    // of the clock with nothing new.
    if (arrival.pieces.empty() && bytes.empty()) continue;
    if (!arrival.pieces.empty()) {
      at += milliseconds(data.ConsumeIntegralInRange<int>(0, 60));
    }
    arrival.pieces.push_back({std::move(bytes), at});
  }
  return arrival;
}

// What a key's bytes are, as cursor keys, function keys and UTF-8 send them.
enum class KeyShape { Whole, Begun, NotOneKey };

bool isFinalByte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }

// ESC [ parameters and intermediates (0x20 to 0x3f) then one final byte.
KeyShape controlSequenceShape(std::string_view rest) {
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const auto byte = static_cast<unsigned char>(rest[i]);
    if (byte >= 0x20 && byte <= 0x3f) continue;
    if (isFinalByte(byte) && i + 1 == rest.size()) return KeyShape::Whole;
    return KeyShape::NotOneKey;
  }
  return KeyShape::Begun;
}

KeyShape escapeShape(std::string_view key) {
  if (key.size() == 1) return KeyShape::Begun;
  if (key[1] == '[') return controlSequenceShape(key.substr(2));
  if (key[1] != 'O') return KeyShape::NotOneKey;
  if (key.size() == 2) return KeyShape::Begun;
  return key.size() == 3 && isFinalByte(static_cast<unsigned char>(key[2]))
             ? KeyShape::Whole
             : KeyShape::NotOneKey;
}

std::size_t utf8ContinuationBytes(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return 1;
  if (lead >= 0xe0 && lead <= 0xef) return 2;
  if (lead >= 0xf0 && lead <= 0xf4) return 3;
  return 0;
}

KeyShape shapeOf(std::string_view key) {
  const auto first = static_cast<unsigned char>(key.front());
  if (first == 0x1b) return escapeShape(key);
  const std::size_t continuation = utf8ContinuationBytes(first);
  if (key.size() > continuation + 1) return KeyShape::NotOneKey;
  for (const char c : key.substr(1)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 || byte > 0xbf) return KeyShape::NotOneKey;
  }
  return key.size() == continuation + 1 ? KeyShape::Whole : KeyShape::Begun;
}

// Checks what the decoder kept as typed after the key against the bytes and
// the times they arrived.
void checkKeySplit(const Arrival& arrival, const std::string& typedAfter,
                   std::string_view who) {
  const std::string bytes = arrival.bytes();
  const std::vector<milliseconds> times = arrival.times();
  const auto describe = [&] {
    return arrival.describe() + "; " + std::string(who) + " kept " +
           quoted(typedAfter);
  };
  checkProperty(typedAfter.size() < bytes.size() && bytes.ends_with(typedAfter),
                "what is typed after the key is a suffix of the bytes, and "
                "the key's first byte is not part of it",
                describe);
  const std::size_t keyEnd = bytes.size() - typedAfter.size();
  const std::string_view key = std::string_view(bytes).substr(0, keyEnd);
  checkProperty(shapeOf(key) != KeyShape::NotOneKey,
                "the bytes dropped are one key (a byte, an escape sequence "
                "or a UTF-8 character)",
                describe);
  checkProperty(keyEnd == 1 || times[keyEnd - 1] <= KeyDecoder::kWindow,
                "the bytes dropped arrived within the key's window", describe);
  const bool nextInWindow =
      keyEnd < bytes.size() && times[keyEnd] <= KeyDecoder::kWindow;
  checkProperty(
      !nextInWindow || shapeOf(std::string_view(bytes).substr(0, keyEnd + 1)) ==
                           KeyShape::NotOneKey,
      "a byte that continues the key within its window is dropped", describe);
}

// What the decoder made of the pieces, fed one take() each.
struct Decoded {
  std::string typedAfter;
  std::vector<bool> waitingAfterEach;  // waiting() after each piece
};

Decoded decodeInPieces(const Arrival& arrival) {
  KeyDecoder decoder;
  Decoded decoded;
  for (const Piece& piece : arrival.pieces) {
    decoder.take(piece.bytes, piece.at);
    decoded.waitingAfterEach.push_back(decoder.waiting());
  }
  decoder.finish();
  decoded.typedAfter = decoder.typedAfter();
  return decoded;
}

// waiting() after each piece against what may still arrive: more of a key
// begun, within its window, with nothing typed after it yet.
void checkWaiting(const Arrival& arrival, const Decoded& decoded) {
  const std::size_t keyEnd = arrival.bytes().size() - decoded.typedAfter.size();
  std::string sofar;
  for (std::size_t i = 0; i < arrival.pieces.size(); ++i) {
    const Piece& piece = arrival.pieces[i];
    sofar += piece.bytes;
    const bool mayContinue = piece.at <= KeyDecoder::kWindow &&
                             keyEnd >= sofar.size() &&
                             shapeOf(sofar) == KeyShape::Begun;
    checkProperty(decoded.waitingAfterEach[i] == mayContinue,
                  "waiting() is true exactly while more of the key may "
                  "still arrive",
                  [&] {
                    return arrival.describe() + "; after the piece at " +
                           std::to_string(piece.at.count()) +
                           " ms waiting() is " +
                           (decoded.waitingAfterEach[i] ? "true" : "false");
                  });
  }
}

// Feeds the same bytes one at a time, each at the time its piece arrived,
// with the empty pieces' ticks in between.
std::string decodeByteByByte(const Arrival& arrival) {
  KeyDecoder decoder;
  for (const Piece& piece : arrival.pieces) {
    if (piece.bytes.empty()) decoder.take({}, piece.at);
    for (const char byte : piece.bytes) {
      decoder.take(std::string_view(&byte, 1), piece.at);
    }
  }
  decoder.finish();
  return decoder.typedAfter();
}

// Feeds all bytes that arrived at the same time in one take().
std::string decodeByTime(const Arrival& arrival) {
  KeyDecoder decoder;
  std::size_t i = 0;
  while (i < arrival.pieces.size()) {
    std::string bytes;
    const milliseconds at = arrival.pieces[i].at;
    for (; i < arrival.pieces.size() && arrival.pieces[i].at == at; ++i) {
      bytes += arrival.pieces[i].bytes;
    }
    decoder.take(bytes, at);
  }
  decoder.finish();
  return decoder.typedAfter();
}

// The pieces as a terminal would hand them to takeKey, on a clock that moves
// only when takeKey waits.
class ScriptedKeys : public KeyInput {
 public:
  explicit ScriptedKeys(const Arrival& arrival) : arrival_(arrival) {}

  bool waitForBytes(milliseconds timeout) override {
    const bool first = calls_++ == 0;
    checkProperty(first || timeout >= milliseconds::zero(),
                  "once the key has begun, takeKey waits with a deadline",
                  [&] { return arrival_.describe(); });
    if (!first) {
      checkProperty(now_ + timeout <= kStart + KeyDecoder::kWindow,
                    "takeKey waits for the rest of a key only within its "
                    "window",
                    [&] {
                      return arrival_.describe() + "; waited " +
                             std::to_string(timeout.count()) + " ms at " +
                             std::to_string((now_ - kStart).count()) + " ms";
                    });
    }
    if (next_ == pieces().size()) {
      if (arrival_.endsInput) return true;
      now_ += timeout;
      return false;
    }
    const milliseconds arrives = kStart + pieces()[next_].at;
    if (arrives <= now_) return true;
    if (timeout >= milliseconds::zero() && arrives > now_ + timeout) {
      now_ += timeout;
      return false;
    }
    now_ = arrives;
    return true;
  }

  // All that has arrived by now, as a read from a terminal gives it.
  std::string readBytes() override {
    std::string bytes;
    for (; next_ < pieces().size() && kStart + pieces()[next_].at <= now_;
         ++next_) {
      bytes += pieces()[next_].bytes;
    }
    return bytes;
  }

  milliseconds now() override { return now_; }

  // What was never read, for the first prompt.
  std::string unread() const {
    std::string rest;
    for (std::size_t i = next_; i < pieces().size(); ++i) {
      rest += pieces()[i].bytes;
    }
    return rest;
  }

 private:
  static constexpr milliseconds kStart{100000};

  const std::vector<Piece>& pieces() const { return arrival_.pieces; }

  const Arrival& arrival_;
  std::size_t next_ = 0;
  int calls_ = 0;
  milliseconds now_{kStart};
};

// takeKey reads the pieces through its own loop; an empty piece there would
// read as end of input, so they are left out.
void checkTakeKey(const Arrival& arrival, const std::string& typedAfter) {
  Arrival nonEmpty{{}, arrival.endsInput};
  for (const Piece& piece : arrival.pieces) {
    if (!piece.bytes.empty()) nonEmpty.pieces.push_back(piece);
  }
  ScriptedKeys keys(nonEmpty);
  const std::string returned = takeKey(keys);
  checkProperty(returned + keys.unread() == typedAfter,
                "what takeKey returns, then what it left unread, is what is "
                "typed after the key",
                [&] {
                  return nonEmpty.describe() + "; takeKey returned " +
                         quoted(returned) + " and left " +
                         quoted(keys.unread()) + " unread, typed after is " +
                         quoted(typedAfter);
                });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const Arrival arrival = arrivalFrom(provider);
  if (arrival.pieces.empty()) return 0;
  const Decoded decoded = decodeInPieces(arrival);
  const std::string& typedAfter = decoded.typedAfter;
  checkKeySplit(arrival, typedAfter, "the decoder");
  const auto sameAs = [&](const std::string& other, const char* how) {
    checkProperty(other == typedAfter,
                  "the same bytes in other pieces at the same times give the "
                  "same result",
                  [&] {
                    return arrival.describe() + "; in its pieces " +
                           quoted(typedAfter) + ", " + how + " " +
                           quoted(other);
                  });
  };
  sameAs(decodeByteByByte(arrival), "byte by byte");
  sameAs(decodeByTime(arrival), "joined by time");
  checkWaiting(arrival, decoded);
  checkTakeKey(arrival, typedAfter);
  return 0;
}
