/*
 * Holds a console that this program has to itself until a key is pressed. It returns at once when
 * input or output is redirected, when ConsoleState reports an ending, or when another process
 * shares the console.
 */
#include "ConsoleHold.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "CodePage.h"
#include "Console.h"
#include "ConsoleState.h"
#include "KeyPress.h"
#include "PromptLayout.h"

namespace {

constexpr std::string_view kHoldPrompt = "Press any key to close . . . ";

// True where no other program is attached to the console.
bool consoleIsOwn() {
  DWORD processes[2];
  // The call returns how many processes are attached, even beyond two; a failure returns 0 and so
  // counts as not own.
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
  // Keys pressed before the prompt are dropped, or one would answer it at once.
  FlushConsoleInputBuffer(input);
  // Laid out as the pause's prompt is, for the window's width.
  std::wstring prompt = fromWindows1252(
      layOutKeyPrompt(kHoldPrompt, static_cast<std::size_t>(consoleWidth())));
  if (!cursorStartsRow(output)) prompt.insert(0, L"\r\n");
  write(output, prompt);
  INPUT_RECORD key;
  takeKeyPress(input, key);
  write(output, L"\r\n");
}
