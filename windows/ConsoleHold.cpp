#include "ConsoleHold.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "Console.h"
#include "ConsoleState.h"
#include "KeyPress.h"

namespace {

constexpr std::wstring_view kHoldPrompt = L"Press any key to close . . . ";

// True where no other program is attached to the console.
bool consoleIsOwn() {
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
}

bool cursorStartsRow(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  return !GetConsoleScreenBufferInfo(output, &info) ||
         info.dwCursorPosition.X == 0;
}

void write(HANDLE output, std::wstring_view text) {
  DWORD written = 0;
  WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written,
                nullptr);
}

}  // namespace

void holdOwnConsole() {
  HANDLE input = consoleInput();
  HANDLE output = consoleOutput();
  if (input == nullptr || output == nullptr || ConsoleState::ending() ||
      !consoleIsOwn()) {
    return;
  }
  FlushConsoleInputBuffer(input);
  std::wstring prompt(kHoldPrompt);
  if (!cursorStartsRow(output)) prompt.insert(0, L"\r\n");
  write(output, prompt);
  DWORD playerMode = 0;
  GetConsoleMode(input, &playerMode);
  // One key at a time and no echo; Ctrl-C still reaches the control handler.
  SetConsoleMode(input, ENABLE_PROCESSED_INPUT);
  INPUT_RECORD key;
  readKeyPress(input, key);
  SetConsoleMode(input, playerMode);
  write(output, L"\r\n");
}
