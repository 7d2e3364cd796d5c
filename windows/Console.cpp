/*
 * Finds out whether a standard stream is a console by asking for its console mode, which fails for
 * a pipe or a file. The width builds on that check.
 */
#include "Console.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

namespace {

HANDLE consoleBehind(DWORD standardHandle) {
  HANDLE handle = GetStdHandle(standardHandle);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  return GetConsoleMode(handle, &mode) ? handle : nullptr;
}

}  // namespace

void useBinaryStandardStreams() {
  for (FILE* stream : {stdin, stdout, stderr}) {
    _setmode(_fileno(stream), _O_BINARY);
  }
}

HANDLE consoleInput() { return consoleBehind(STD_INPUT_HANDLE); }

HANDLE consoleOutput() { return consoleBehind(STD_OUTPUT_HANDLE); }

HANDLE consoleError() { return consoleBehind(STD_ERROR_HANDLE); }

int consoleWidth() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  HANDLE output = consoleOutput();
  if (output == nullptr || !GetConsoleScreenBufferInfo(output, &info)) return 0;
  // Both edges lie inside the window: columns 0 to 79 give 79 - 0 + 1 = 80.
  return info.srWindow.Right - info.srWindow.Left + 1;
}
