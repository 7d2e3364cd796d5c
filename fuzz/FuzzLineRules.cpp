// Fuzzes the rules every line is read under: the cut of a long line
// (TypedLine) and the end of input, which is for good (PlayerInput), over a
// scripted line source and over StreamInput on std::cin. Checked for every
// input:
// - a line keeps at most kLongestLine bytes, a prefix of what was typed,
//   and all of it when it fits; as bytes it is cut at the limit, in UTF-8
//   never inside a character and never shorter than the longest prefix of
//   whole characters that fits (only a character begun at the limit goes);
// - appending in pieces, byte by byte or all at once gives the same line,
//   and a line taken leaves nothing behind;
// - after the first false from readLine every later call is false, gives
//   an empty line, shows its prompt and reads nothing from the source;
// - StreamInput reads the lines typed during the pause, then those of
//   std::cin, each up to its line end (a last one without it counts).
#include <FuzzedDataProvider.h>
#include <iconv.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "LineSource.h"
#include "OutputLayer.h"
#include "PlayerInput.h"
#include "Property.h"
#include "StreamInput.h"
#include "StreamSwap.h"
#include "TypedLine.h"

namespace {

// Bytes typed together; now and then many copies, to reach the limit.
std::string typedPiece(FuzzedDataProvider& data) {
  const int copies =
      data.ConsumeBool() ? data.ConsumeIntegralInRange(1, 2100) : 1;
  const std::string bytes = data.ConsumeRandomLengthString(8);
  std::string piece;
  for (int i = 0; i < copies; ++i) piece += bytes;
  return piece;
}

std::vector<std::string> piecesFrom(FuzzedDataProvider& data) {
  std::vector<std::string> pieces;
  const int count = data.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < count; ++i) pieces.push_back(typedPiece(data));
  return pieces;
}

std::string joined(const std::vector<std::string>& pieces) {
  std::string all;
  for (const std::string& piece : pieces) all += piece;
  return all;
}

std::string describe(const std::vector<std::string>& pieces) {
  std::string text = "typed";
  for (const std::string& piece : pieces) text += ' ' + quoted(piece);
  return text;
}

const char* nameOf(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "bytes";
}

// How many bytes the well-formed UTF-8 character at the start of `bytes`
// takes, as glibc's iconv decodes it; 0 when none starts there.
std::size_t utf8CharacterAt(std::string_view bytes) {
  static const iconv_t decoder = iconv_open("UTF-32LE", "UTF-8");
  if (decoder == reinterpret_cast<iconv_t>(-1)) {
    propertyBroken("iconv decodes UTF-8", "");
  }
  iconv(decoder, nullptr, nullptr, nullptr, nullptr);
  std::string in(bytes.substr(0, 4));
  char* inPointer = in.data();
  std::size_t inLeft = in.size();
  char out[4];
  char* outPointer = out;
  std::size_t outLeft = sizeof out;
  iconv(decoder, &inPointer, &inLeft, &outPointer, &outLeft);
  return outLeft == 0 ? in.size() - inLeft : 0;
}

// Whether a line that ends `at` bytes into `typed` ends inside one of its
// well-formed characters.
bool splitsCharacter(std::string_view typed, std::size_t at) {
  for (std::size_t start = at >= 3 ? at - 3 : 0; start < at; ++start) {
    if (start + utf8CharacterAt(typed.substr(start)) > at) return true;
  }
  return false;
}

// Whether `bytes` is a UTF-8 lead byte and fewer continuation bytes than it
// announces: a character begun, that the limit cut short.
bool isBegunCharacter(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes.front());
  const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                             : lead >= 0xe0 && lead <= 0xef ? 3
                             : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                            : 0;
  if (bytes.size() >= length) return false;
  for (const char c : bytes.substr(1)) {
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) return false;
  }
  return true;
}

// Checks `line` against all that was typed for it.
template <typename Describe>
void checkCut(std::string_view typed, const std::string& line,
              TextEncoding encoding, const Describe& describeInput) {
  const auto describe = [&] {
    return describeInput() + "; as " + nameOf(encoding) + ", the line kept " +
           std::to_string(line.size()) + " bytes of " +
           std::to_string(typed.size());
  };
  checkProperty(line.size() <= kLongestLine,
                "a line keeps at most kLongestLine bytes", describe);
  checkProperty(typed.starts_with(line), "a line is a prefix of what was typed",
                describe);
  checkProperty(typed.size() > kLongestLine || line.size() == typed.size(),
                "a line that fits is kept whole", describe);
  const std::string_view fits = typed.substr(0, kLongestLine);
  if (encoding == TextEncoding::Bytes) {
    checkProperty(line.size() == fits.size(),
                  "a line of bytes is cut at the limit", describe);
    return;
  }
  checkProperty(!splitsCharacter(typed, line.size()),
                "a line in UTF-8 is never cut inside a character", describe);
  checkProperty(
      line.size() == fits.size() || isBegunCharacter(fits.substr(line.size())),
      "a line in UTF-8 keeps every whole character that fits", describe);
}

// The cut, with the pieces appended as typed, byte by byte and at once.
void checkTypedLine(const std::vector<std::string>& pieces,
                    TextEncoding encoding) {
  const std::string typed = joined(pieces);
  const auto describeInput = [&] { return describe(pieces); };
  TypedLine inPieces(encoding);
  inPieces.append("left behind");
  inPieces.take();
  for (const std::string& piece : pieces) inPieces.append(piece);
  const std::string line = inPieces.take();
  checkCut(typed, line, encoding, describeInput);
  TypedLine byteByByte(encoding);
  for (const char byte : typed) byteByByte.append(byte);
  TypedLine atOnce(encoding);
  atOnce.append(typed);
  const std::string other[] = {byteByByte.take(), atOnce.take()};
  for (const std::string& same : other) {
    checkProperty(same == line,
                  "appending in pieces, byte by byte or at once gives the "
                  "same line",
                  describeInput);
  }
}

// Output that takes `room` bytes, then fails, as a full disk or a closed
// terminal does.
class FailingOutput : public std::stringbuf {
 public:
  explicit FailingOutput(std::size_t room) : room_(room) {}

 protected:
  std::streamsize xsputn(const char* data, std::streamsize size) override {
    const auto taken = static_cast<std::streamsize>(
        std::min<std::size_t>(room_, static_cast<std::size_t>(size)));
    room_ -= static_cast<std::size_t>(taken);
    return std::stringbuf::xsputn(data, taken);
  }
  int_type overflow(int_type ch) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return std::stringbuf::overflow(ch);
  }

 private:
  std::size_t room_;
};

// A front end's raw read, scripted: each read gives a line's pieces, or
// ends input; once the script is used up, input ends.
class ScriptedSource : public LineSource {
 public:
  struct Read {
    bool ends;
    std::vector<std::string> pieces;
  };

  std::vector<Read> script;
  TextEncoding textEncoding = TextEncoding::Bytes;
  bool watched = false;
  bool endEndsLine = false;
  int columns = 0;
  std::size_t reads = 0;

  int width() override { return columns; }
  bool onScreen() const override { return watched; }
  bool endOfInputEndsLine() const override { return endEndsLine; }
  TextEncoding encoding() const override { return textEncoding; }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest&) override {
    const std::size_t at = reads++;
    if (!writeAndFlush(rows)) return false;
    if (at >= script.size() || script[at].ends) return false;
    for (const std::string& piece : script[at].pieces) line.append(piece);
    return true;
  }
  void pause() override {}
};

struct ReadCall {
  bool read;
  std::string line;
  std::string shown;
};

// Calls readLine `calls` times; what each gave and showed.
std::vector<ReadCall> readLines(PlayerInput& input, std::stringbuf& shown,
                                std::string_view prompt, std::size_t calls) {
  std::vector<ReadCall> results;
  for (std::size_t i = 0; i < calls; ++i) {
    ReadCall call{false, "stale", {}};
    call.read = input.readLine(call.line, {.prompt = prompt});
    call.shown = shown.str();
    shown.str("");
    results.push_back(std::move(call));
  }
  return results;
}

// After the first false, every call is false, with an empty line, and shows
// its prompt; `readsSince` says how often the source was read since.
template <typename Describe, typename Reads>
void checkEndIsForGood(const std::vector<ReadCall>& calls,
                       std::string_view promptShown, bool outputWorks,
                       const Reads& readsSince, const Describe& describe) {
  std::size_t first = 0;
  while (first < calls.size() && calls[first].read) ++first;
  for (std::size_t i = first + 1; i < calls.size(); ++i) {
    const auto describeCall = [&] {
      return describe() + "; call " + std::to_string(i + 1) +
             " after the end " + "at call " + std::to_string(first + 1) +
             " showed " + quoted(calls[i].shown);
    };
    checkProperty(!calls[i].read && calls[i].line.empty(),
                  "after the end of input every readLine is false, with an "
                  "empty line",
                  describeCall);
    checkProperty(!outputWorks || calls[i].shown == promptShown,
                  "after the end of input every prompt is still shown",
                  describeCall);
  }
  checkProperty(readsSince() == 0,
                "after the end of input nothing is read from the source",
                describe);
}

void checkScriptedSource(FuzzedDataProvider& data) {
  ScriptedSource source;
  source.textEncoding =
      data.ConsumeBool() ? TextEncoding::Utf8 : TextEncoding::Bytes;
  source.watched = data.ConsumeBool();
  source.endEndsLine = data.ConsumeBool();
  source.columns = data.ConsumeIntegralInRange(-1, 30);
  const bool outputWorks = data.ConsumeBool();
  const std::size_t room = data.ConsumeIntegralInRange<std::size_t>(0, 200);
  const std::string prompt = data.ConsumeRandomLengthString(24);
  const int reads = data.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < reads; ++i) {
    const bool ends = data.ConsumeBool() && data.ConsumeBool();
    source.script.push_back({ends, piecesFrom(data)});
  }
  const std::size_t calls =
      source.script.size() + data.ConsumeIntegralInRange<std::size_t>(1, 3);
  const auto describeInput = [&] {
    std::string text = "prompt " + quoted(prompt) + " at width " +
                       std::to_string(source.columns) + "; reads:";
    for (const ScriptedSource::Read& read : source.script) {
      text += read.ends ? " end of input;" : ' ' + describe(read.pieces) + ';';
    }
    return text +
           (outputWorks
                ? ""
                : " output fails after " + std::to_string(room) + " bytes") +
           (source.watched ? ", on screen" : "");
  };

  std::stringbuf typed;
  FailingOutput output(outputWorks ? std::string::npos : room);
  StreamSwap swap(&typed, &output);
  PlayerInput input(source);
  std::optional<std::size_t> readsAtEnd;
  std::vector<ReadCall> results;
  for (std::size_t i = 0; i < calls; ++i) {
    std::vector<ReadCall> one = readLines(input, output, prompt, 1);
    if (one.front().read) {
      checkProperty(i < source.script.size() && !source.script[i].ends,
                    "readLine reads a line only where the source gave one",
                    describeInput);
      checkCut(joined(source.script[i].pieces), one.front().line,
               source.textEncoding, describeInput);
    } else if (!readsAtEnd) {
      readsAtEnd = source.reads;
      checkProperty(
          !outputWorks || i >= source.script.size() || source.script[i].ends,
          "readLine gives every line the source reads", describeInput);
    }
    results.push_back(std::move(one.front()));
  }
  const std::string promptShown =
      prompt + (source.watched ? std::string("\n") : std::string());
  checkEndIsForGood(
      results, promptShown, outputWorks,
      [&] { return source.reads - readsAtEnd.value_or(source.reads); },
      describeInput);
}

// std::cin's bytes, counting the reads that find no more of them.
class CountingInput : public std::stringbuf {
 public:
  explicit CountingInput(const std::string& bytes) : std::stringbuf(bytes) {}
  std::size_t readsAtEnd = 0;

 protected:
  int_type underflow() override {
    const int_type next = std::stringbuf::underflow();
    if (traits_type::eq_int_type(next, traits_type::eof())) ++readsAtEnd;
    return next;
  }
};

// What the pause hands StreamInput: set for each input.
std::string typedDuringPause;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, std::min(end - start, kLongestLine)));
    start = end + 1;
  }
  return lines;
}

void checkStreamInput(FuzzedDataProvider& data) {
  const bool pauses = data.ConsumeBool();
  typedDuringPause = pauses ? typedPiece(data) : "";
  const std::string stream = joined(piecesFrom(data));
  const std::string prompt = data.ConsumeRandomLengthString(24);
  const auto describeInput = [&] {
    return "prompt " + quoted(prompt) + "; typed during the pause " +
           quoted(typedDuringPause) + "; std::cin " + quoted(stream);
  };
  const std::vector<std::string> expected = linesOf(typedDuringPause + stream);

  CountingInput typed(stream);
  std::stringbuf output;
  StreamSwap swap(&typed, &output);
  StreamInput::Settings settings;
  if (pauses) settings.pause = [] { return typedDuringPause; };
  StreamInput lines(settings);
  PlayerInput input(lines);
  input.pause();
  const std::vector<ReadCall> results =
      readLines(input, output, prompt, expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    checkProperty(results[i].read && results[i].line == expected[i],
                  "StreamInput reads the lines typed during the pause, then "
                  "those of std::cin, each up to its line end",
                  [&] {
                    return describeInput() + "; line " + std::to_string(i + 1) +
                           " read " + quoted(results[i].line) + ", expected " +
                           quoted(expected[i]);
                  });
    checkProperty(results[i].shown == prompt, "every prompt is shown",
                  describeInput);
  }
  checkProperty(!results[expected.size()].read,
                "input ends after the last line", describeInput);
  const std::size_t readsAtEnd = typed.readsAtEnd;
  const std::vector<ReadCall> later = readLines(input, output, prompt, 2);
  std::vector<ReadCall> all{results.back()};
  all.insert(all.end(), later.begin(), later.end());
  checkEndIsForGood(
      all, prompt, true, [&] { return typed.readsAtEnd - readsAtEnd; },
      describeInput);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const TextEncoding encoding =
      provider.ConsumeBool() ? TextEncoding::Utf8 : TextEncoding::Bytes;
  checkTypedLine(piecesFrom(provider), encoding);
  checkScriptedSource(provider);
  checkStreamInput(provider);
  return 0;
}
