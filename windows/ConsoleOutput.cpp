/*
 * Turns each block of bytes into UTF-16 and writes it to the console until all is taken, refusing
 * blocks once an error is noted.
 */
#include "ConsoleOutput.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "CodePage.h"

ConsoleOutput::ConsoleOutput(std::ostream& stream, HANDLE console)
    : DeviceOutput(stream), console_(console) {}

ConsoleOutput::~ConsoleOutput() { sync(); }

bool ConsoleOutput::deliver(const char* data, std::size_t size) {
  if (error() != 0) return false;
  const std::wstring text = fromWindows1252(std::string_view(data, size));
  const wchar_t* next = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    DWORD written = 0;
    // A write may take only part of the text; one that takes nothing counts as failure, or the
    // loop would never end.
    if (!WriteConsoleW(console_, next, static_cast<DWORD>(left), &written,
                       nullptr) ||
        written == 0) {
      noteError(EIO);
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}
