// The Windows edition's text conversions: the game's Windows-1252 bytes to
// the console's UTF-16, and typed UTF-16 back to bytes.
#include <gtest/gtest.h>

#include <string>

#include "CodePage.h"

TEST(CodePageTest, ShowsTheGamesBytesAsWindows1252) {
  const struct {
    std::string bytes;
    std::wstring shown;
  } cases[] = {
      {"", L""},
      {"plain ASCII\n", L"plain ASCII\n"},
      {"It\x92s", L"It\u2019s"},  // the crumpled note
      {"\x80\x85\x99\xA0\xE9\xFF", L"\u20AC\u2026\u2122\u00A0\u00E9\u00FF"},
      {std::string("nul\0byte", 8), std::wstring(L"nul\0byte", 8)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fromWindows1252(c.bytes), c.shown) << c.bytes;
  }
}

TEST(CodePageTest, TakesTypedTextAsWindows1252Bytes) {
  EXPECT_EQ(toWindows1252(L""), "");
  EXPECT_EQ(toWindows1252(L"echo"), "echo");
  EXPECT_EQ(toWindows1252(L"It\u2019s \u00E9"), "It\x92s \xE9");
  EXPECT_EQ(toWindows1252(L"\u4E2D"), "?") << "no such character: '?'";
}
