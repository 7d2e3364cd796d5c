// Every byte, as the pieces that know characters take it, against the C
// library's iconv: how long a UTF-8 character is by its first byte (the cut of
// a long line, the key that ends the pause) and what a byte of the game's
// Windows-1252 is in UTF-8.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <sstream>
#include <string>

#include "KeyDecoder.h"
#include "TypedLine.h"
#include "Utf8Output.h"

namespace {

// `bytes` converted whole by iconv; nothing where it refuses them.
std::optional<std::string> converted(const char* to, const char* from,
                                     std::string bytes) {
  const iconv_t conversion = iconv_open(to, from);
  if (conversion == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(16 * bytes.size() + 16, '\0');
  char* in = bytes.data();
  std::size_t inLeft = bytes.size();
  char* at = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(conversion, &in, &inLeft, &at, &outLeft);
  iconv_close(conversion);
  if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

bool oneCharacterOfUtf8(const std::string& bytes) {
  const auto wide = converted("UTF-32LE", "UTF-8", bytes);
  return wide && wide->size() == 4;
}

// How many bytes the UTF-8 characters that start with `lead` take (0: none
// does), found by trying each second byte.
std::size_t utf8Length(unsigned char lead) {
  if (oneCharacterOfUtf8(std::string(1, static_cast<char>(lead)))) return 1;
  for (std::size_t length = 2; length <= 4; ++length) {
    for (int second = 0x80; second <= 0xbf; ++second) {
      std::string bytes{static_cast<char>(lead), static_cast<char>(second)};
      bytes.append(length - 2, '\x80');
      if (oneCharacterOfUtf8(bytes)) return length;
    }
  }
  return 0;
}

std::string byteAt(int value) {
  return std::string(1, static_cast<char>(value));
}

}  // namespace

TEST(EncodingTest, TheReferenceKnowsUtf8) {
  ASSERT_TRUE(converted("UTF-32LE", "UTF-8", "a")) << "iconv from UTF-8";
  EXPECT_EQ(utf8Length('a'), 1u);
  EXPECT_EQ(utf8Length(0xc3), 2u);
  EXPECT_EQ(utf8Length(0xe2), 3u);
  EXPECT_EQ(utf8Length(0xf0), 4u);
  EXPECT_EQ(utf8Length(0x80), 0u);
}

TEST(EncodingTest, ALongLineIsCutWhereEveryCharacterEnds) {
  // The character starts `kept` bytes before the limit, and may go on past
  // it.
  for (int lead = 0; lead < 256; ++lead) {
    const std::size_t length = utf8Length(static_cast<unsigned char>(lead));
    for (std::size_t kept = 1; kept <= 4; ++kept) {
      const std::string before(kLongestLine - kept, 'x');
      const std::string character =
          byteAt(lead) + std::string(kept - 1, '\x80');
      TypedLine line(TextEncoding::Utf8);
      line.append(before + character + "\x80\x80\x80");
      EXPECT_EQ(line.take(), length > kept ? before : before + character)
          << "lead byte " << lead << ", " << kept << " of it kept";
    }
  }
}

TEST(EncodingTest, ThePausesKeyIsAsLongAsItsCharacter) {
  for (int lead = 0; lead < 256; ++lead) {
    const std::size_t length = utf8Length(static_cast<unsigned char>(lead));
    const std::string after = "\x80\xbf\x80z";
    KeyDecoder key;
    key.take(byteAt(lead) + after, {});
    key.finish();
    EXPECT_EQ(key.typedAfter(), length > 1 ? after.substr(length - 1) : after)
        << "lead byte " << lead;
  }
  for (int second = 0; second < 256; ++second) {
    const std::string character = "\xc3" + byteAt(second);
    KeyDecoder key;
    key.take(character + "z", {});
    key.finish();
    EXPECT_EQ(key.typedAfter(),
              oneCharacterOfUtf8(character) ? "z" : byteAt(second) + "z")
        << "second byte " << second;
  }
}

TEST(EncodingTest, EveryByteOfWindows1252IsWrittenInUtf8) {
  ASSERT_TRUE(converted("UTF-8", "CP1252", "a")) << "iconv from CP1252";
  for (int byte = 0; byte < 256; ++byte) {
    std::ostringstream target;
    {
      Utf8Output utf8(target);
      target << byteAt(byte) << std::flush;
    }
    // The five bytes that Windows-1252 leaves undefined stand for the code
    // points of their own value, as Windows converts them.
    const std::string expected =
        converted("UTF-8", "CP1252", byteAt(byte))
            .value_or(converted("UTF-8", "ISO-8859-1", byteAt(byte)).value());
    EXPECT_EQ(target.str(), expected) << "byte " << byte;
  }
}
