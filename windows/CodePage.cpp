/*
 * Converts between UTF-16 and byte encodings through the system's two conversion calls. Where the
 * result cannot outgrow the input, one call fills a buffer of the input's length, which is then
 * cut to the count returned. encode(), behind toUtf8() and toAnsiCodePage(), measures first
 * because its result can be longer. Empty input returns early, since Windows treats a length of
 * zero as an error, and a failed conversion gives an empty string.
 */
#include "CodePage.h"

#include <windows.h>

namespace {

constexpr UINT kWindows1252 = 1252;

}  // namespace

std::wstring fromWindows1252(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  std::wstring text(bytes.size(), L'\0');
  const int length = MultiByteToWideChar(kWindows1252, 0, bytes.data(), size,
                                         text.data(), size);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}

std::string toWindows1252(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // Surrogate pairs take two wide characters and make one byte: never more
  // bytes than wide characters.
  std::string bytes(text.size(), '\0');
  const int length = WideCharToMultiByte(kWindows1252, 0, text.data(), size,
                                         bytes.data(), size, "?", nullptr);
  bytes.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return bytes;
}

std::wstring fromUtf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  // Never more wide characters than bytes.
  std::wstring text(bytes.size(), L'\0');
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), size);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}

namespace {

std::string encode(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // With no buffer and size 0 the call only returns the bytes needed: one wide U+00E9 needs two in
  // UTF-8. The explicit input length keeps a terminating zero out of the count.
  const int length = WideCharToMultiByte(codePage, 0, text.data(), size,
                                         nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace

std::string toUtf8(std::wstring_view text) { return encode(CP_UTF8, text); }

std::string toAnsiCodePage(std::wstring_view text) {
  return encode(CP_ACP, text);
}
