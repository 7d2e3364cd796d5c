// Fuzzes the output layers that translate the game's Windows-1252 text for
// a screen, with bytes written in pieces and flushed now and then:
// - Utf8Output writes valid UTF-8, every ASCII byte unchanged and every
//   other byte as glibc's iconv decodes it from Windows-1252 (the five bytes
//   that code page leaves undefined as their own code point, as ISO-8859-1
//   reads them);
// - AsciiOutput changes only the four curly quotes 0x91 to 0x94, into ' and
//   ", and passes every other byte unchanged.
#include <FuzzedDataProvider.h>
#include <iconv.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "AsciiOutput.h"
#include "Property.h"
#include "Utf8Output.h"

namespace {

// Opens a converter of glibc's iconv.
iconv_t converter(const char* to, const char* from) {
  const iconv_t opened = iconv_open(to, from);
  if (opened == reinterpret_cast<iconv_t>(-1)) {
    propertyBroken("iconv knows the encodings it is asked for",
                   std::string(from) + " to " + to);
  }
  return opened;
}

// Converts `text`; false when it holds a byte sequence that the source
// encoding does not define.
bool convert(iconv_t converter, std::string_view text, std::string& converted) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string in(text);
  char* inPointer = in.data();
  std::size_t inLeft = in.size();
  std::string out(in.size() * 4 + 4, '\0');
  char* outPointer = out.data();
  std::size_t outLeft = out.size();
  const std::size_t result =
      iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
  out.resize(out.size() - outLeft);
  converted = out;
  return result != static_cast<std::size_t>(-1) && inLeft == 0;
}

// Each byte of Windows-1252 in UTF-8, as iconv converts it.
const std::array<std::string, 256>& utf8ByIconv() {
  static const std::array<std::string, 256> table = [] {
    const iconv_t windows1252 = converter("UTF-8", "WINDOWS-1252");
    const iconv_t latin1 = converter("UTF-8", "ISO-8859-1");
    std::array<std::string, 256> utf8;
    for (std::size_t byte = 0; byte < utf8.size(); ++byte) {
      const std::string one(1, static_cast<char>(byte));
      if (!convert(windows1252, one, utf8[byte]) &&
          !convert(latin1, one, utf8[byte])) {
        propertyBroken("iconv converts every byte", quoted(one));
      }
    }
    iconv_close(windows1252);
    iconv_close(latin1);
    return utf8;
  }();
  return table;
}

// Bytes written together, then flushed or not.
struct Piece {
  std::string bytes;
  bool flush;
};

std::vector<Piece> piecesFrom(FuzzedDataProvider& data) {
  std::vector<Piece> pieces;
  while (data.remaining_bytes() > 0 && pieces.size() < 16) {
    const bool flush = data.ConsumeBool();
    // Now and then a long piece, past what an output layer holds at once.
    const int copies = data.ConsumeBool() ? 150 : 1;
    const std::string bytes = data.ConsumeRandomLengthString(64);
    std::string text;
    for (int i = 0; i < copies; ++i) text += bytes;
    pieces.push_back({std::move(text), flush});
  }
  return pieces;
}

std::string describe(const std::vector<Piece>& pieces) {
  std::string text;
  for (const Piece& piece : pieces) {
    text += quoted(piece.bytes) + (piece.flush ? " flushed; " : "; ");
  }
  return text;
}

// Writes the pieces through a layer of type Layer; returns what reached
// the stream below it.
template <typename Layer>
std::string written(const std::vector<Piece>& pieces) {
  std::stringbuf screen;
  std::ostream out(&screen);
  {
    Layer layer(out);
    for (const Piece& piece : pieces) {
      out << piece.bytes;
      if (piece.flush) out.flush();
    }
  }
  return screen.str();
}

void checkUtf8(const std::vector<Piece>& pieces, const std::string& text) {
  const std::string output = written<Utf8Output>(pieces);
  static const iconv_t fromUtf8 = converter("UTF-32LE", "UTF-8");
  std::string decoded;
  checkProperty(convert(fromUtf8, output, decoded),
                "the UTF-8 layer writes valid UTF-8",
                [&] { return describe(pieces) + "wrote " + quoted(output); });
  std::size_t at = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const std::string& expected = utf8ByIconv()[byte];
    const std::string_view got =
        std::string_view(output).substr(at, expected.size());
    checkProperty(got == expected,
                  byte < 0x80 ? "the UTF-8 layer passes ASCII bytes unchanged"
                              : "the UTF-8 layer writes each byte as "
                                "Windows-1252 decodes it",
                  [&] {
                    return describe(pieces) + "byte " +
                           quoted(std::string(1, c)) + " became " +
                           quoted(got) + ", iconv says " + quoted(expected);
                  });
    at += expected.size();
  }
  checkProperty(at == output.size(), "the UTF-8 layer writes nothing else",
                [&] { return describe(pieces) + "wrote " + quoted(output); });
}

void checkAscii(const std::vector<Piece>& pieces, const std::string& text) {
  const std::string output = written<AsciiOutput>(pieces);
  const auto describeOutput = [&] {
    return describe(pieces) + "wrote " + quoted(output);
  };
  checkProperty(output.size() == text.size(),
                "the ASCII layer writes one byte for each", describeOutput);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool quote = byte >= 0x91 && byte <= 0x94;
    const char expected = !quote ? text[i] : byte <= 0x92 ? '\'' : '"';
    checkProperty(output[i] == expected,
                  quote ? "the ASCII layer writes curly quotes as ' and \""
                        : "the ASCII layer changes only the four curly quotes",
                  describeOutput);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::vector<Piece> pieces = piecesFrom(provider);
  std::string text;
  for (const Piece& piece : pieces) text += piece.bytes;
  checkUtf8(pieces, text);
  checkAscii(pieces, text);
  return 0;
}
