// Text files as Windows writes them: a byte-order mark, UTF-16LE, and bytes
// as they come otherwise, however the source hands them over.
#include <gtest/gtest.h>

#include <algorithm>
#include <istream>
#include <string>

#include "WindowsText.h"

namespace {

// All the text read through a WindowsText over `source`, which gives at most
// `chunk` bytes at a time.
std::string readAll(const std::string& source, std::size_t chunk) {
  std::size_t at = 0;
  WindowsText text([&](char* data, std::size_t size) -> long {
    const std::size_t count = std::min({size, chunk, source.size() - at});
    source.copy(data, count, at);
    at += count;
    return static_cast<long>(count);
  });
  std::istream in(&text);
  std::string read;
  for (int ch = in.get(); ch != EOF; ch = in.get())
    read += static_cast<char>(ch);
  return read;
}

}  // namespace

TEST(WindowsTextTest, SkipsAByteOrderMarkAndReadsUtf16AsWindows1252) {
  const struct {
    const char* what;
    std::string source;
    std::string read;
  } cases[] = {
      {"bytes as they come", "look\r\nquit\r\n", "look\r\nquit\r\n"},
      {"nothing", "", ""},
      {"UTF-8 mark", "\xEF\xBB\xBFlook\n", "look\n"},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", ""},
      {"a mark only at the start", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
      {"the start of a mark", "\xEF\xBBx", "\xEF\xBBx"},
      {"a cut mark", "\xEF", "\xEF"},
      {"UTF-16LE", std::string("\xFF\xFEl\0o\0o\0k\0\r\0\n\0", 14), "look\r\n"},
      {"UTF-16LE mark alone", "\xFF\xFE", ""},
      {"Windows-1252 characters",
       std::string("\xFF\xFE\xE9\0\x19\x20\xAC\x20", 8), "\xE9\x92\x80"},
      {"others as typed ones", std::string("\xFF\xFE\x1F\x04\x40\x04", 6),
       "??"},
      {"a pair of surrogates", std::string("\xFF\xFE\x3D\xD8\x00\xDEx\0", 8),
       "??x"},  // as the console hands it over: a unit at a time
      {"an odd last byte", std::string("\xFF\xFEo\0k", 5), "o"},
      {"UTF-16BE is bytes", std::string("\xFE\xFF\0o", 4),
       std::string("\xFE\xFF\0o", 4)},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk :
         {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
      EXPECT_EQ(readAll(c.source, chunk), c.read)
          << c.what << ", " << chunk << " bytes at a time";
    }
  }
}

TEST(WindowsTextTest, HandsOnWhatHasComeWithoutWaitingForMore) {
  // A pipe gives the first line, and the next only once the game has read
  // it: the first read must not ask for more than that.
  const std::string lines[] = {std::string("\xFF\xFEl\0o\0o\0k\0\n\0", 12),
                               std::string("q\0u\0i\0t\0\n\0", 10)};
  std::size_t given = 0;
  WindowsText text([&](char* data, std::size_t size) -> long {
    if (given == 2) return 0;
    EXPECT_GE(size, lines[given].size());
    lines[given].copy(data, lines[given].size());
    return static_cast<long>(lines[given++].size());
  });
  std::istream in(&text);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "look");
  EXPECT_EQ(given, 1u);
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(line, "quit");
  EXPECT_FALSE(std::getline(in, line));
}
