// Fuzzes the rules every line is read under: the cut of a long line
// (TypedLine, and Playthrough for a line handed over whole), the loop that
// reads each prompt's line through a native edition's line source and ends the
// game at the end of input, which is for good (playNativeGame, Playthrough),
// and StreamInput on std::cin. Checked for every input:
// - a line keeps at most kLongestLine bytes, a prefix of what was typed,
//   and all of it when it fits; as bytes it is cut at the limit, in UTF-8
//   never inside a character and never shorter than the longest prefix of
//   whole characters that fits (only a character begun at the limit goes);
// - appending in pieces, byte by byte or all at once gives the same line,
//   and a line taken leaves nothing behind;
// - over a scripted line source (lines, end of input, output that fails
//   after some bytes, any width): each prompt's last line is drawn laid out
//   for the window; each line the source gives is kept, cut, before the
//   game goes on; after the first read that gives none, nothing more is
//   read, the prompts up to the next command prompt are still shown and end
//   their lines where a person watches; the game says it ended (status 0)
//   unless a write failed (status 1), and it stays kept either way;
// - StreamInput reads the lines typed during the pause, then those of
//   std::cin, each up to its line end (a last one without it counts); after
//   the end, it reads nothing more from std::cin.
#include <FuzzedDataProvider.h>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "GameFakes.h"
#include "GameRecord.h"
#include "GameStart.h"
#include "LineSource.h"
#include "NativeGame.h"
#include "OutputLayer.h"
#include "Playthrough.h"
#include "PromptLayout.h"
#include "Property.h"
#include "StreamInput.h"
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
  // A line handed to the game whole (as the page hands its lines) is cut
  // the same way.
  Playthrough playthrough(0);
  playthrough.pressKey();
  playthrough.enter(typed, encoding);
  checkProperty(playthrough.kept().lines == std::vector<std::string>{line},
                "a line handed to the game whole is cut and kept as "
                "TypedLine cuts it",
                describeInput);
}

// A front end's raw read, scripted: each read gives a line's pieces, or
// ends input; once the script is used up, input ends. It notes what each
// read drew and was asked, and how much had been shown when input ended.
class PiecesSource : public LineSource {
 public:
  struct Read {
    bool ends;
    std::vector<std::string> pieces;
  };

  explicit PiecesSource(const std::stringbuf& shown) : shown_(shown) {}

  std::vector<Read> script;
  TextEncoding textEncoding = TextEncoding::Bytes;
  bool watched = false;
  bool endEndsLine = false;
  int columns = 0;

  std::size_t reads = 0;
  std::vector<std::string> drawn;
  std::vector<LineRequest> requests;
  // The reads that gave a line, in order.
  std::vector<std::size_t> given;
  // The first read that gave none, and how much was shown by then.
  std::optional<std::size_t> ended;
  std::size_t shownAtEnd = 0;

  int width() override { return columns; }
  bool onScreen() const override { return watched; }
  bool endOfInputEndsLine() const override { return endEndsLine; }
  TextEncoding encoding() const override { return textEncoding; }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest& request) override {
    const std::size_t at = reads++;
    drawn.emplace_back(rows);
    requests.push_back(request);
    const bool seen = writeAndFlush(rows);
    if (!seen || at >= script.size() || script[at].ends) {
      if (!ended) {
        ended = at;
        shownAtEnd = shown_.str().size();
      }
      return false;
    }
    for (const std::string& piece : script[at].pieces) line.append(piece);
    given.push_back(at);
    return true;
  }
  void pause() override {}

 private:
  const std::stringbuf& shown_;
};

const std::string kCommandPrompt = "\nplease enter a command: ";

// Standard error sent nowhere for as long as it lives: a game whose output
// fails says so there, and the fuzzer runs many.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) {
      dup2(nowhere, STDERR_FILENO);
      close(nowhere);
    }
  }
  ~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

void checkConsoleLoop(FuzzedDataProvider& data) {
  std::stringbuf output;
  PiecesSource source(output);
  source.textEncoding =
      data.ConsumeBool() ? TextEncoding::Utf8 : TextEncoding::Bytes;
  source.watched = data.ConsumeBool();
  source.endEndsLine = data.ConsumeBool();
  source.columns = data.ConsumeIntegralInRange(-1, 30);
  const bool outputWorks = data.ConsumeBool();
  const std::size_t room = data.ConsumeIntegralInRange<std::size_t>(0, 2000);
  const auto seed = data.ConsumeIntegral<unsigned>();
  const int reads = data.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < reads; ++i) {
    const bool ends = data.ConsumeBool() && data.ConsumeBool();
    source.script.push_back({ends, piecesFrom(data)});
  }
  const auto describeInput = [&] {
    std::string text = "seed " + std::to_string(seed) + " at width " +
                       std::to_string(source.columns) + "; reads:";
    for (const PiecesSource::Read& read : source.script) {
      text += read.ends ? " end of input;" : ' ' + describe(read.pieces) + ';';
    }
    return text +
           (outputWorks
                ? ""
                : " output fails after " + std::to_string(room) + " bytes") +
           (source.watched ? ", on screen" : "") +
           (source.endEndsLine ? ", the end ends its line" : "");
  };

  std::stringbuf typed;
  StandardStreams swap(&typed, &output);
  FakeFrontEnd frontEnd(source);
  if (!outputWorks) frontEnd.room = room;
  GameFileLog log;
  GameStart start;
  start.kept.seed = seed;
  start.record = std::make_unique<GameRecord>(log.file(), true);
  const int status = [&] {
    const QuietStandardError quiet;
    return playNativeGame(frontEnd, start);
  }();

  const auto width = static_cast<std::size_t>(std::max(0, source.columns));
  for (std::size_t i = 0; i < source.reads; ++i) {
    checkProperty(source.drawn[i] ==
                      layOutPrompt(source.requests[i].prompt, width).rows(),
                  "each prompt's last line is drawn laid out for the window",
                  describeInput);
  }
  checkProperty(log.appended.size() == source.given.size(),
                "each line the source gives is kept", describeInput);
  for (std::size_t i = 0; i < log.appended.size(); ++i) {
    std::string line = log.appended[i];
    checkProperty(line.ends_with('\n'), "a line is kept with its line end",
                  describeInput);
    line.pop_back();
    checkCut(joined(source.script[source.given[i]].pieces), line,
             source.textEncoding, describeInput);
  }
  checkProperty(status == (frontEnd.failed ? 1 : 0),
                "the game says it ended unless a write failed", describeInput);
  checkProperty(!log.removed() && (frontEnd.finished == 1) == (status == 0),
                "a game stays kept, and the front end finishes only a game "
                "seen to end",
                describeInput);
  if (!source.ended) return;
  checkProperty(source.reads == *source.ended + 1,
                "after the end of input nothing is read from the source",
                describeInput);
  if (frontEnd.failed) return;
  const std::string afterEnd = output.str().substr(source.shownAtEnd);
  const std::string lineEnd = source.watched ? "\n" : "";
  const std::string endsLine =
      source.watched && !source.endEndsLine ? "\n" : "";
  const auto describeEnd = [&] {
    return describeInput() + "; after the end it showed " + quoted(afterEnd);
  };
  checkProperty(afterEnd.starts_with(endsLine),
                "the end of input ends its line where a person watches, "
                "unless its key did",
                describeEnd);
  if (source.requests.back().asked == Asked::Command) {
    checkProperty(afterEnd == endsLine,
                  "the end of input at a command prompt ends the game there",
                  describeEnd);
  } else {
    checkProperty(afterEnd.ends_with(kCommandPrompt + lineEnd),
                  "after the end of input every prompt up to the next "
                  "command prompt is shown, and ends its line where a "
                  "person watches",
                  describeEnd);
  }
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

struct ReadCall {
  bool read;
  std::string line;
  std::string shown;
};

// Reads `calls` lines, each after drawing `rows`; what each gave and showed.
std::vector<ReadCall> readLines(StreamInput& source, std::stringbuf& shown,
                                std::string_view rows, std::size_t calls) {
  std::vector<ReadCall> results;
  for (std::size_t i = 0; i < calls; ++i) {
    TypedLine line;
    ReadCall call{source.read(line, rows, {}), line.take(), shown.str()};
    shown.str("");
    results.push_back(std::move(call));
  }
  return results;
}

void checkStreamInput(FuzzedDataProvider& data) {
  const bool pauses = data.ConsumeBool();
  typedDuringPause = pauses ? typedPiece(data) : "";
  const std::string stream = joined(piecesFrom(data));
  const std::string rows = data.ConsumeRandomLengthString(24);
  const auto describeInput = [&] {
    return "rows " + quoted(rows) + "; typed during the pause " +
           quoted(typedDuringPause) + "; std::cin " + quoted(stream);
  };
  const std::vector<std::string> expected = linesOf(typedDuringPause + stream);

  CountingInput typed(stream);
  std::stringbuf output;
  StandardStreams swap(&typed, &output);
  StreamInput::Settings settings;
  if (pauses) settings.pause = [] { return typedDuringPause; };
  StreamInput source(settings);
  source.pause();
  const std::vector<ReadCall> results =
      readLines(source, output, rows, expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    checkProperty(results[i].read && results[i].line == expected[i],
                  "StreamInput reads the lines typed during the pause, then "
                  "those of std::cin, each up to its line end",
                  [&] {
                    return describeInput() + "; line " + std::to_string(i + 1) +
                           " read " + quoted(results[i].line) + ", expected " +
                           quoted(expected[i]);
                  });
  }
  const std::size_t readsAtEnd = typed.readsAtEnd;
  std::vector<ReadCall> all = readLines(source, output, rows, 2);
  all.insert(all.begin(), results.back());
  for (const ReadCall& call : all) {
    checkProperty(!call.read && call.line.empty(),
                  "StreamInput ends after the last line, for good",
                  describeInput);
  }
  for (const ReadCall& call : results) {
    checkProperty(call.shown == rows, "every read draws its rows",
                  describeInput);
  }
  for (const ReadCall& call : all) {
    checkProperty(call.shown == rows,
                  "every read draws its rows, also at the end", describeInput);
  }
  checkProperty(typed.readsAtEnd == readsAtEnd,
                "after the end nothing more is read from std::cin",
                describeInput);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const TextEncoding encoding =
      provider.ConsumeBool() ? TextEncoding::Utf8 : TextEncoding::Bytes;
  checkTypedLine(piecesFrom(provider), encoding);
  checkConsoleLoop(provider);
  checkStreamInput(provider);
  return 0;
}
