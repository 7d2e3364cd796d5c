#include "ConsoleInput.h"

#include <algorithm>
#include <iostream>
#include <string_view>

#include "CodePage.h"
#include "Completion.h"
#include "Console.h"
#include "ConsolePause.h"
#include "OutputLayer.h"

namespace {

// The typed line's end as the console hands it over.
constexpr std::wstring_view kLineEnd = L"\r\n";
// What a line starts with when the player ended input (Ctrl-Z, Enter).
constexpr wchar_t kEndOfInput = L'\x1a';

// The console's line mode: it edits, echoes and recalls, and Ctrl-C reaches
// the control handler. Keys come as keys, not as escape sequences.
DWORD lineModeFrom(DWORD playerMode) {
  return (playerMode & ~DWORD{ENABLE_VIRTUAL_TERMINAL_INPUT}) |
         ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
}

// A screen position as a count of cells from the top of the buffer.
long cellOf(COORD position, SHORT width) {
  return static_cast<long>(position.Y) * width + position.X;
}

COORD positionOf(long cell, SHORT width) {
  return {static_cast<SHORT>(cell % width), static_cast<SHORT>(cell / width)};
}

}  // namespace

ConsoleInput::ConsoleInput(HANDLE input, HANDLE output, DWORD playerMode)
    : input_(input),
      output_(output),
      lineMode_(lineModeFrom(playerMode)),
      buffer_(kLongestLine + kLineEnd.size()) {}

int ConsoleInput::width() { return output_ != nullptr ? consoleWidth() : 0; }

bool ConsoleInput::read(TypedLine& line, std::string_view rows,
                        const LineRequest& request) {
  rows_ = rows;
  return drawRows() && readTyped(line, request);
}

void ConsoleInput::pause() { pauseForKeyPress(input_); }

// The prompt's last line goes straight to the console, past the output
// layers: the console's echo of the typed line and its end moves the cursor
// where word wrap cannot follow, so word wrap must not count that line.
bool ConsoleInput::drawRows() {
  if (output_ == nullptr) return writeAndFlush(rows_);
  // What comes before the rows first, through the output layers.
  if (!writeAndFlush({})) return false;
  const std::wstring text = fromWindows1252(rows_);
  DWORD written = 0;
  return text.empty() ||
         WriteConsoleW(output_, text.data(), static_cast<DWORD>(text.size()),
                       &written, nullptr);
}

// Reads one line into `line`, without its end and without the tabs that
// Tab would have left in it. False at end of input (Ctrl-Z at the start of
// the line, then Enter) and when the console fails or is gone.
bool ConsoleInput::readTyped(TypedLine& line, const LineRequest& request) {
  SetConsoleMode(input_, lineMode_);
  // Tab wakes the read wherever it can be answered on the screen: to
  // complete, or to insert nothing where there is nothing to offer.
  const bool completing = output_ != nullptr;
  CONSOLE_READCONSOLE_CONTROL control{};
  control.nLength = sizeof control;
  control.dwCtrlWakeupMask = completing ? 1u << L'\t' : 0;
  bool first = true;
  for (;;) {
    DWORD count = 0;
    SetLastError(ERROR_SUCCESS);
    const bool read =
        ReadConsoleW(input_, buffer_.data(), static_cast<DWORD>(buffer_.size()),
                     &count, &control);
    // Ctrl-C stops the read; the control handler then ends the game, or, if
    // the game was started to ignore Ctrl-C, the player goes on typing.
    if (count == 0 && GetLastError() == ERROR_OPERATION_ABORTED) continue;
    if (!read || count == 0) return false;
    std::wstring_view chunk(buffer_.data(), count);
    const auto tab = completing ? chunk.find(L'\t') : chunk.npos;
    if (tab != chunk.npos) {
      control.nInitialChars = completeAt(tab, count, request);
      continue;
    }
    control.nInitialChars = 0;
    if (first && chunk.starts_with(kEndOfInput)) return false;
    first = false;
    const bool whole = chunk.ends_with(L'\n');
    if (chunk.ends_with(kLineEnd)) {
      chunk.remove_suffix(kLineEnd.size());
    } else if (whole) {
      chunk.remove_suffix(1);
    }
    std::wstring kept(chunk);
    std::erase(kept, L'\t');
    line.append(toWindows1252(kept));
    if (whole) return true;
  }
}

// The console woke us for Tab at `tab`: completes the text before it, shows
// the line as it now is and returns how many characters of it the console
// should take as already typed (they are at the start of the buffer).
DWORD ConsoleInput::completeAt(std::size_t tab, DWORD count,
                               const LineRequest& request) {
  const std::wstring before(buffer_.data(), tab);
  const std::wstring after(buffer_.data() + tab + 1, count - tab - 1);
  const std::wstring shown = before + after;
  const Completion completion = complete(toWindows1252(before), request);
  std::wstring text = shown;
  if (!completion.matches.empty()) {
    text = fromWindows1252(completion.text) + after;
  }
  if (text.size() > kLongestLine) text.resize(kLongestLine);
  if (text != shown) {
    redraw(shown, before.size(), text);
  } else if (completion.matches.size() > 1) {
    // Nothing to add: the choices below the line, then the prompt and the
    // line again.
    redraw(shown, before.size(), shown);
    std::cout << '\n'
              << listInColumns(completion.matches, consoleWidth())
              << std::flush;
    drawRows();
    redraw({}, 0, shown);
  }
  std::copy(text.begin(), text.end(), buffer_.begin());
  return static_cast<DWORD>(text.size());
}

// The console shows `shown` with the cursor `cursor` characters into it:
// writes `text` over it, blanks what is left of the longer `shown` and leaves
// the cursor after `text`, where the console goes on editing.
void ConsoleInput::redraw(const std::wstring& shown, std::size_t cursor,
                          const std::wstring& text) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output_, &info)) return;
  const SHORT width = info.dwSize.X;
  const long start =
      cellOf(info.dwCursorPosition, width) - static_cast<long>(cursor);
  SetConsoleCursorPosition(output_, positionOf(std::max(start, 0L), width));
  DWORD written = 0;
  WriteConsoleW(output_, text.data(), static_cast<DWORD>(text.size()), &written,
                nullptr);
  if (shown.size() <= text.size()) return;
  GetConsoleScreenBufferInfo(output_, &info);
  const std::wstring blanks(shown.size() - text.size(), L' ');
  WriteConsoleW(output_, blanks.data(), static_cast<DWORD>(blanks.size()),
                &written, nullptr);
  SetConsoleCursorPosition(output_, info.dwCursorPosition);
}
