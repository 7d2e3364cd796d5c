#include "ConsoleInput.h"

#include <iostream>
#include <string_view>

#include "CodePage.h"
#include "Completion.h"
#include "Console.h"
#include "ConsolePause.h"
#include "EditedLine.h"
#include "EditingKey.h"
#include "LineOnScreen.h"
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

// One key at a time, without echo; Ctrl-C still reaches the control handler.
constexpr DWORD kKeyMode = ENABLE_PROCESSED_INPUT;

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
  if (!drawRows()) return false;
  return output_ != nullptr ? readEdited(line, request) : readByConsole(line);
}

void ConsoleInput::pause() { pauseOnConsole(input_); }

// The prompt's last line goes straight to the console, past the output
// layers: the typed line and its end move the cursor where word wrap cannot
// follow, so word wrap must not count that line.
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

// Reads keys until Enter; the line is drawn again once no more keys wait
// (a paste, fast typing). False at end of input (Ctrl-Z at the start of the
// line, then Enter) and when the console fails.
bool ConsoleInput::readEdited(TypedLine& line, const LineRequest& request) {
  SetConsoleMode(input_, kKeyMode);
  EditedLine typed;
  LineOnScreen screen(output_);
  screen.begin();
  if (LineHistory* history = history_.of(request.asked)) history->startWalk();
  for (;;) {
    INPUT_RECORD event;
    if (!nextEvent(event)) return false;
    const EditingKey key = editingKeyOf(event);
    if (key.action == EditingKey::Action::Enter) break;
    edit(key, typed, screen, request);
    if (!keysWaiting()) screen.show(typed.shown(), typed.shownCursor());
  }
  screen.show(typed.shown(), typed.shownCursor());
  screen.finish();
  if (typed.endsInput()) return false;
  line.append(typed.text());
  if (LineHistory* history = history_.of(request.asked)) {
    history->remember(typed.text());
  }
  return true;
}

void ConsoleInput::recallLater(std::string_view line, Asked asked) {
  if (LineHistory* history = history_.of(asked)) {
    history->remember(line);
  }
}

void ConsoleInput::edit(const EditingKey& key, EditedLine& line,
                        LineOnScreen& screen, const LineRequest& request) {
  using Action = EditingKey::Action;
  LineHistory* history = history_.of(request.asked);
  for (WORD time = 0; time < key.times; ++time) {
    switch (key.action) {
      case Action::Type:
        line.insert(toWindows1252(std::wstring_view(&key.character, 1)));
        break;
      case Action::EraseBefore:
        line.eraseBefore();
        break;
      case Action::EraseAfter:
        line.eraseAfter();
        break;
      case Action::Left:
        line.left();
        break;
      case Action::Right:
        line.right();
        break;
      case Action::WordLeft:
        line.wordLeft();
        break;
      case Action::WordRight:
        line.wordRight();
        break;
      case Action::Home:
        line.home();
        break;
      case Action::End:
        line.end();
        break;
      case Action::Clear:
        line.clear();
        break;
      case Action::Older:
        if (history != nullptr) line.older(*history);
        break;
      case Action::Newer:
        if (history != nullptr) line.newer(*history);
        break;
      case Action::Complete:
        complete(line, screen, request);
        break;
      case Action::Enter:
      case Action::None:
        break;
    }
  }
}

// Tab: completes the text before the cursor. Where that adds nothing and
// several choices fit, they are listed below the line, then the prompt and
// the line are drawn again.
void ConsoleInput::complete(EditedLine& line, LineOnScreen& screen,
                            const LineRequest& request) {
  const std::string before = line.text();
  const std::vector<std::string_view> matches = line.complete(request);
  if (line.text() != before || matches.size() < 2) return;
  screen.show(line.shown(), line.shownCursor());
  screen.finish();
  std::cout << listInColumns(matches, consoleWidth()) << std::flush;
  drawRows();
  screen.begin();
}

// Events are read from the console in batches: one read for each event
// would make a paste of thousands of characters take many seconds. What a
// batch holds beyond the line's Enter stays for the next line.
bool ConsoleInput::nextEvent(INPUT_RECORD& event) {
  if (nextEvent_ == events_.size()) {
    events_.resize(kEventBatch);
    nextEvent_ = 0;
    DWORD count = 0;
    if (!ReadConsoleInputW(input_, events_.data(),
                           static_cast<DWORD>(events_.size()), &count)) {
      count = 0;
    }
    events_.resize(count);
    if (count == 0) return false;
  }
  event = events_[nextEvent_++];
  return true;
}

bool ConsoleInput::keysWaiting() const {
  DWORD count = 0;
  return nextEvent_ < events_.size() ||
         (GetNumberOfConsoleInputEvents(input_, &count) && count > 0);
}

// The console reads the line with its own editing, where the game's output
// goes elsewhere; a tab typed there is dropped. False at end of input and
// when the console fails.
bool ConsoleInput::readByConsole(TypedLine& line) {
  SetConsoleMode(input_, lineMode_);
  bool first = true;
  for (;;) {
    DWORD count = 0;
    SetLastError(ERROR_SUCCESS);
    const bool read =
        ReadConsoleW(input_, buffer_.data(), static_cast<DWORD>(buffer_.size()),
                     &count, nullptr);
    // Ctrl-C stops the read; the control handler then ends the game, or, if
    // the game was started to ignore Ctrl-C, the player goes on typing.
    if (count == 0 && GetLastError() == ERROR_OPERATION_ABORTED) continue;
    if (!read || count == 0) return false;
    std::wstring_view chunk(buffer_.data(), count);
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
