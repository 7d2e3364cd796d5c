#include "LineEditor.h"

#include <histedit.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <iostream>

#include "Completion.h"
#include "LastReply.h"
#include "PromptLayout.h"
#include "Terminal.h"
#include "TerminalPause.h"
#include "TerminalSignals.h"
#include "TypedLine.h"

namespace {

// Ctrl-V: libedit inserts the next key as it is.
constexpr wchar_t kLiteralNext = L'\x16';

History* newHistory() {
  History* list = history_init();
  if (list == nullptr) return nullptr;
  HistEvent event;
  history(list, &event, H_SETSIZE, static_cast<int>(kMostRecalled));
  history(list, &event, H_SETUNIQUE, 1);
  return list;
}

// Keys as shells have them, beyond libedit's emacs defaults.
void bindShellKeys(EditLine* editor) {
  const char* const bindings[][2] = {
      {"^I", "kd-complete"},
      {"^L", "kd-clear-screen"},
      {"^W", "ed-delete-prev-word"},  // word before the cursor
      {"^U", "vi-kill-line-prev"},    // all before the cursor
      {"\033[H", "ed-move-to-beg"},   // Home, as terminals send it
      {"\033OH", "ed-move-to-beg"},
      {"\033[1~", "ed-move-to-beg"},
      {"\033[F", "ed-move-to-end"},  // End
      {"\033OF", "ed-move-to-end"},
      {"\033[4~", "ed-move-to-end"},
      {"\033[3~", "ed-delete-next-char"},  // Delete
  };
  for (const auto& binding : bindings) {
    el_set(editor, EL_BIND, binding[0], binding[1], nullptr);
  }
}

// Columns that text in the locale's characters takes on the screen.
int columnsOf(std::string_view text) {
  std::mbstate_t state{};
  int columns = 0;
  while (!text.empty()) {
    wchar_t character = 0;
    const std::size_t length =
        std::mbrtowc(&character, text.data(), text.size(), &state);
    if (length == 0 || length > text.size()) {
      state = {};
      ++columns;
      text.remove_prefix(1);
      continue;
    }
    columns += std::max(0, wcwidth(character));
    text.remove_prefix(length);
  }
  return columns;
}

// A terminal capability as libedit knows it for this terminal; null where
// the terminal has none.
const char* capability(EditLine* editor, const char* name) {
  char* value = nullptr;
  if (el_get(editor, EL_GETTC, name, &value, nullptr) != 0) return nullptr;
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Moves the cursor or clears the screen: written as libedit writes, past the
// output layers, which would take the sequence for text.
void writeControl(std::string_view sequence) {
  std::fwrite(sequence.data(), 1, sequence.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

std::unique_ptr<LineSource> openLineEditor(const char* program,
                                           TextEncoding encoding,
                                           LastReply* lastReply) {
  return LineEditor::open(program, encoding, lastReply);
}

void LineEditor::EndHistory::operator()(History* list) const {
  history_end(list);
}

std::unique_ptr<LineEditor> LineEditor::open(const char* program,
                                             TextEncoding encoding,
                                             LastReply* lastReply) {
  EarlierLines<HistoryList> earlier{.commands = HistoryList(newHistory()),
                                    .itemNames = HistoryList(newHistory())};
  HistoryList nothing(newHistory());
  if (!earlier.commands || !earlier.itemNames || !nothing) return nullptr;
  EditLine* editor = el_init(program, stdin, stdout, stderr);
  if (editor == nullptr) return nullptr;
  return std::unique_ptr<LineEditor>(new LineEditor(
      editor, std::move(earlier), std::move(nothing), encoding, lastReply));
}

LineEditor::LineEditor(EditLine* editor, EarlierLines<HistoryList> history,
                       HistoryList nothing, TextEncoding encoding,
                       LastReply* lastReply)
    : editor_(editor),
      history_(std::move(history)),
      nothing_(std::move(nothing)),
      encoding_(encoding),
      lastReply_(lastReply) {
  if (lastReply_ != nullptr) lastReply_->start();
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_EDITOR, "emacs");
  // Signals are TerminalSignals': libedit's own handlers would set the terminal
  // and redraw inside the handler, even from the background.
  el_set(editor_, EL_SIGNAL, 0);
  el_set(editor_, EL_PROMPT, &LineEditor::promptOf);
  el_set(editor_, EL_GETCFN, &LineEditor::readCharacterOf);
  // The wide form takes the names as they are; the narrow one copies them
  // and never frees the copies.
  el_wset(editor_, EL_ADDFN, L"kd-complete",
          L"Complete a command or an item name", &LineEditor::completeLine);
  el_wset(editor_, EL_ADDFN, L"kd-clear-screen",
          L"Clear the screen and draw the prompt and the line again",
          &LineEditor::clearScreen);
  bindShellKeys(editor_);
}

LineEditor::~LineEditor() { el_end(editor_); }

int LineEditor::width() { return terminalWidth(); }

bool LineEditor::read(TypedLine& line, std::string_view rows,
                      const LineRequest& request) {
  setPromptRows(rows);
  if (lastReply_ != nullptr) {
    // A command prompt follows the game's reply; any other asks more about
    // the command just typed, below it.
    if (request.asked == Asked::Command) reply_.clear();
    std::cout.flush();
    reply_ += lastReply_->take();
  }
  if (!drawHead()) return false;
  request_ = &request;
  el_set(editor_, EL_HIST, history, historyFor(request.asked));
  int count = 0;
  const char* typed = readEdited(count);
  request_ = nullptr;
  // What was drawn while editing is no part of the next reply.
  if (lastReply_ != nullptr) lastReply_->take();
  // Ctrl-D on an empty line.
  if (typed == nullptr || count <= 0) return false;
  std::string_view text(typed, static_cast<std::size_t>(count));
  if (text.ends_with('\n')) text.remove_suffix(1);
  // The prompt and the line as they stay on the screen, above what a
  // further question about them shows.
  if (lastReply_ != nullptr) {
    reply_.append(head_).append(lastRow_).append(text).append("\n");
  }
  line.append(text);
  remember(text, request.asked);
  return true;
}

void LineEditor::pause() { typedAhead_ = pauseOnTerminal(); }

void LineEditor::recallLater(std::string_view line, Asked asked) {
  remember(line, asked);
  if (lastReply_ == nullptr) return;
  // The prompt and the kept line are on the screen already, as after read().
  std::cout.flush();
  if (asked == Asked::Command) reply_.clear();
  reply_ += lastReply_->take();
}

// libedit draws the last row of the prompt itself, so that it can draw it
// again with the line; the rows before it are drawn here, whenever libedit
// draws that row afresh.
void LineEditor::setPromptRows(std::string_view rows) {
  const std::size_t lastRow = rows.rfind('\n') + 1;
  head_ = rows.substr(0, lastRow);
  lastRow_ = rows.substr(lastRow);
}

bool LineEditor::drawHead() {
  std::fflush(stdout);
  std::cout << head_;
  return static_cast<bool>(std::cout.flush());
}

// el_gets() under the terminal's signals: the player's terminal on every way
// out, and every key waited for in readCharacter().
const char* LineEditor::readEdited(int& count) {
  TerminalSignals signals;
  signals_ = &signals;
  gameModeNoted_ = false;
  sequence_ = EscapeSequence();
  const char* typed = el_gets(editor_, &count);
  signals_ = nullptr;
  return typed;
}

LineEditor* LineEditor::of(EditLine* editor) {
  LineEditor* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
  return self;
}

char* LineEditor::promptOf(EditLine* editor) {
  return of(editor)->lastRow_.data();
}

int LineEditor::readCharacterOf(EditLine* editor, wchar_t* character) {
  return of(editor)->readCharacter(*character);
}

// Reads one character for libedit (1, or 0 at end of input, -1 on an error),
// but none that would make the line longer than the game keeps it.
int LineEditor::readCharacter(wchar_t& character) {
  // libedit has set the terminal up for editing before it reads a key: that
  // is the mode to set again after `fg`.
  if (!gameModeNoted_) {
    signals_->noteGameMode();
    gameModeNoted_ = true;
  }
  for (;;) {
    const int got = decodeCharacter(character);
    if (got != 1 || !beyondTheLongestLine(character)) return got;
  }
}

// Whether `character` is dropped: text for a line that already holds
// kLongestLine characters, and so at least as many bytes, all the game keeps
// of a line. Text is what libedit inserts: the printable characters, and
// Ctrl-V, which inserts the next key as it is; never a key's escape sequence
// nor any other control key (Enter, Backspace, Ctrl-U), which the player
// still needs.
bool LineEditor::beyondTheLongestLine(wchar_t character) {
  if (continuesKey(character)) return false;
  const LineInfoW* line = el_wline(editor_);
  if (static_cast<std::size_t>(line->lastchar - line->buffer) < kLongestLine) {
    return false;
  }
  // libedit inserts every character beyond the first 256 as it is.
  return character == kLiteralNext || static_cast<wint_t>(character) > 0xff ||
         std::iswprint(static_cast<wint_t>(character)) != 0;
}

// True for each character after an ESC that belongs to the key: the rest of
// an escape sequence (ESC [ 3 ~, ESC O H), and the character that ends one
// otherwise, which libedit takes as the key's (ESC b is Meta-b).
bool LineEditor::continuesKey(wchar_t character) {
  switch (sequence_.take(static_cast<char32_t>(character))) {
    case EscapeSequence::Step::Outside:
    case EscapeSequence::Step::Begins:
      return false;
    case EscapeSequence::Step::GoesOn:
    case EscapeSequence::Step::Ends:
    case EscapeSequence::Step::Breaks:
      break;
  }
  return true;
}

// Reads one character as libedit's own reader does (1, or 0 at end of input,
// -1 on an error): bytes in the locale's multibyte encoding, where an
// invalid sequence is dropped but for its last byte, which may start the
// next character.
int LineEditor::decodeCharacter(wchar_t& character) {
  char bytes[MB_LEN_MAX];
  std::size_t count = 0;  // bytes of the character read so far
  for (;;) {
    const int got = readByte(bytes[count]);
    if (got <= 0) return got;
    for (;;) {
      ++count;
      std::mbstate_t state{};
      const std::size_t length = std::mbrtowc(&character, bytes, count, &state);
      if (length == static_cast<std::size_t>(-2)) {
        if (count < MB_LEN_MAX) break;  // the character goes on
        errno = EILSEQ;
        return -1;
      }
      if (length != static_cast<std::size_t>(-1)) return 1;
      if (count == 1) {
        count = 0;
        break;
      }
      bytes[0] = bytes[count - 1];
      count = 0;
    }
  }
}

// One byte of standard input (1; 0 at end of input, -1 on an error), waited
// for under the terminal's signals. Meanwhile the prompt and the line are drawn
// again after `fg`, and laid out again after a resize. The bytes typed after
// the pause's key come first, read as if typed now: el_push() would take none
// of them where one is no character of the locale.
int LineEditor::readByte(char& byte) {
  if (!typedAhead_.empty()) {
    byte = typedAhead_.front();
    typedAhead_.erase(0, 1);
    return 1;
  }
  for (;;) {
    switch (signals_->wait(TerminalSignals::kForever)) {
      case TerminalSignals::Event::Input:
        break;
      case TerminalSignals::Event::Continued:
        drawAfresh();
        continue;
      case TerminalSignals::Event::Resized:
        relayOut();
        continue;
      case TerminalSignals::Event::TimedOut:
        continue;
    }
    const ssize_t count = ::read(STDIN_FILENO, &byte, 1);
    if (count < 0 && errno == EINTR) continue;
    return static_cast<int>(count);
  }
}

// Draws the prompt and the line from where the cursor is, at the start of a
// row: libedit starts over there, as at a new prompt.
void LineEditor::drawAfresh() {
  drawHead();
  el_set(editor_, EL_REFRESH);
}

// The window has a new size. libedit forgets what it drew once the size
// changes, so the prompt, laid out for the new width, and the line are drawn
// again from where the prompt starts, over what was there (on a terminal
// that can move the cursor up; on one that cannot, below it).
void LineEditor::relayOut() {
  const int before = editorWidth();
  const int rowsUp = cursorRow(before);
  el_resize(editor_);
  const int after = editorWidth();
  if (after == before) return;
  const char* up = capability(editor_, "up");
  const char* clearBelow = capability(editor_, "cd");
  if (up != nullptr && clearBelow != nullptr) {
    std::string moves = "\r";
    for (int row = 0; row < rowsUp; ++row) moves += up;
    writeControl(moves + clearBelow);
  } else {
    writeControl("\n");
  }
  std::string whole = head_ + lastRow_;
  std::replace(whole.begin(), whole.end(), '\n', ' ');
  setPromptRows(layOutPrompt(whole, static_cast<std::size_t>(after)).rows());
  drawAfresh();
}

int LineEditor::editorWidth() const {
  int width = 0;
  if (el_get(editor_, EL_GETTC, "co", &width, nullptr) != 0 || width <= 0) {
    return 80;
  }
  return width;
}

// The row of the prompt's last row and the line that holds the given column
// (0 for the first), `width` columns wide: a cursor after a full row is at
// the start of the next.
int LineEditor::rowOf(std::size_t typedBytes, int width) const {
  const LineInfo* line = el_line(editor_);
  const std::string_view typed(line->buffer, typedBytes);
  return (columnsOf(lastRow_) + columnsOf(typed)) / width;
}

// The rows from the prompt's first to the cursor, as they are laid out
// `width` columns wide. A row of the head as wide as the window takes one.
int LineEditor::cursorRow(int width) const {
  int row = 0;
  std::string_view head = head_;
  for (auto end = head.find('\n'); end != std::string_view::npos;
       end = head.find('\n')) {
    row += std::max(1, (columnsOf(head.substr(0, end)) + width - 1) / width);
    head.remove_prefix(end + 1);
  }
  const LineInfo* line = el_line(editor_);
  return row +
         rowOf(static_cast<std::size_t>(line->cursor - line->buffer), width);
}

// Tab: completes what is typed before the cursor as far as every matching
// choice allows ("at" and "Att" become "attack"); where that adds no letter
// and several choices fit, lists them and draws the line again below them.
// Where nothing fits (an item prompt with no match) Tab inserts nothing.
unsigned char LineEditor::completeLine(EditLine* editor, int) {
  LineEditor* self = of(editor);
  if (self->request_ == nullptr) return CC_ERROR;
  const LineInfo* typed = el_line(editor);
  const std::string_view before(
      typed->buffer, static_cast<std::size_t>(typed->cursor - typed->buffer));
  const Completion completion = complete(before, *self->request_);
  if (completion.matches.empty()) return CC_ERROR;
  const bool grows = completion.text.size() > before.size();
  if (completion.text != before) {
    const LineInfoW* wide = el_wline(editor);
    el_deletestr(editor, static_cast<int>(wide->cursor - wide->buffer));
    el_insertstr(editor, completion.text.c_str());
  }
  if (grows || completion.matches.size() == 1) return CC_REFRESH;
  self->listChoices(completion);
  return CC_NORM;
}

// Writes the choices below the line being edited, then the prompt and the
// line afresh below them. libedit keeps track of the rows the line takes
// and would otherwise redraw them where the list now is.
void LineEditor::listChoices(const Completion& completion) {
  const int width = editorWidth();
  const LineInfo* line = el_line(editor_);
  const int rowsBelow =
      rowOf(static_cast<std::size_t>(line->lastchar - line->buffer), width) -
      rowOf(static_cast<std::size_t>(line->cursor - line->buffer), width);
  std::fflush(stdout);
  std::cout << std::string(static_cast<std::size_t>(rowsBelow + 1), '\n')
            << listInColumns(completion.matches, width);
  drawAfresh();
}

// Ctrl-L: a clear screen with the game's last reply at its top (the riddle's
// question, the items at hand), then the whole prompt, as laid out at
// first, and the line.
unsigned char LineEditor::clearScreen(EditLine* editor, int) {
  LineEditor* self = of(editor);
  // Where the terminal cannot clear, a fresh line.
  const char* clear = capability(editor, "cl");
  writeControl(clear != nullptr ? clear : "\r\n");
  // The bytes as the screen got them the first time: past the output
  // layers, which would convert and wrap them again.
  writeControl(self->reply_);
  self->drawAfresh();
  return CC_NORM;
}

History* LineEditor::historyFor(Asked asked) {
  const HistoryList* earlier = history_.of(asked);
  return (earlier != nullptr ? *earlier : nothing_).get();
}

void LineEditor::remember(std::string_view line, Asked asked) {
  if (line.empty() || asked == Asked::Answer) return;
  HistEvent event;
  history(historyFor(asked), &event, H_ENTER, std::string(line).c_str());
}
