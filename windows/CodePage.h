// The game's texts are bytes in the Windows-1252 code page; the console's
// wide functions take UTF-16, whatever code page the console is set to.
#pragma once

#include <string>
#include <string_view>

// Every byte as the character Windows-1252 gives it.
std::wstring fromWindows1252(std::string_view bytes);

// Typed text as Windows-1252 bytes; a character that has none becomes '?'.
std::string toWindows1252(std::wstring_view text);

// The program's own messages and its command line are UTF-8 inside, UTF-16
// for the system's wide functions; a byte that is no UTF-8 becomes U+FFFD.
std::wstring fromUtf8(std::string_view bytes);
std::string toUtf8(std::wstring_view text);

// Text in the system's ANSI code page (1252 on a Western Windows), as a
// Windows program writes its messages to a pipe or a file; a character that
// has none becomes what Windows makes of it (mostly '?').
std::string toAnsiCodePage(std::wstring_view text);
