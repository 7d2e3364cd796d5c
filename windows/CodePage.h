// The game's texts are bytes in the Windows-1252 code page; the console's
// wide functions take UTF-16, whatever code page the console is set to.
#pragma once

#include <string>
#include <string_view>

// Every byte as the character Windows-1252 gives it.
std::wstring fromWindows1252(std::string_view bytes);

// Typed text as Windows-1252 bytes; a character that has none becomes '?'.
std::string toWindows1252(std::wstring_view text);
