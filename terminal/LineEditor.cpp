#include "LineEditor.h"

#include <histedit.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iostream>

#include "Completion.h"
#include "JobControl.h"
#include "KeyPause.h"
#include "Terminal.h"
#include "WordWrap.h"

namespace {

constexpr int kHistorySize = 500;

// The line editor reading a line now, for the signal handlers; the rows of
// its prompt written before the row it draws itself; and the terminal as it
// set it up for editing.
EditLine* editing = nullptr;
const std::string* editingPromptHead = nullptr;
termios editingTerminal;
struct sigaction beforeResize;

// `fg`: the line editor's terminal again, and the prompt with the half-typed
// line drawn afresh where the shell left the cursor.
void resumeEditing() {
  JobControl::setTerminal(editingTerminal);
  const std::string& head = *editingPromptHead;
  [[maybe_unused]] const ssize_t written =
      write(STDOUT_FILENO, head.data(), head.size());
  el_set(editing, EL_REFRESH);
}

// A resize: libedit lays the line out for the new width; whoever followed the
// width before (word wrap) is told too.
void followResize(int signal) {
  if (beforeResize.sa_handler != SIG_DFL &&
      beforeResize.sa_handler != SIG_IGN) {
    beforeResize.sa_handler(signal);
  }
  el_resize(editing);
}

// Has the line editor follow resizes while it reads a line.
class ResizesFollowed {
 public:
  ResizesFollowed() {
    struct sigaction action {};
    action.sa_handler = followResize;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, &beforeResize);
  }
  ~ResizesFollowed() { sigaction(SIGWINCH, &beforeResize, nullptr); }
  ResizesFollowed(const ResizesFollowed&) = delete;
  ResizesFollowed& operator=(const ResizesFollowed&) = delete;
};

History* newHistory() {
  History* list = history_init();
  if (list == nullptr) return nullptr;
  HistEvent event;
  history(list, &event, H_SETSIZE, kHistorySize);
  history(list, &event, H_SETUNIQUE, 1);
  return list;
}

// Keys as shells have them, beyond libedit's emacs defaults.
void bindShellKeys(EditLine* editor) {
  const char* const bindings[][2] = {
      {"^I", "kd-complete"},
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

// Columns that wide characters take on the screen.
int columnsOf(const wchar_t* from, const wchar_t* to) {
  int columns = 0;
  for (; from < to; ++from) columns += std::max(0, wcwidth(*from));
  return columns;
}

}  // namespace

std::unique_ptr<LineEditor> LineEditor::open(const char* program) {
  EditLine* editor = el_init(program, stdin, stdout, stderr);
  History* commands = newHistory();
  History* itemNames = newHistory();
  History* nothing = newHistory();
  if (editor == nullptr || commands == nullptr || itemNames == nullptr ||
      nothing == nullptr) {
    if (editor != nullptr) el_end(editor);
    for (History* list : {commands, itemNames, nothing}) {
      if (list != nullptr) history_end(list);
    }
    return nullptr;
  }
  return std::unique_ptr<LineEditor>(
      new LineEditor(editor, commands, itemNames, nothing));
}

LineEditor::LineEditor(EditLine* editor, History* commands, History* itemNames,
                       History* nothing)
    : editor_(editor),
      commands_(commands),
      itemNames_(itemNames),
      nothing_(nothing) {
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_EDITOR, "emacs");
  // Signals are ours (JobControl), not libedit's: its handlers set the
  // terminal even from the background, where that stops the game again and
  // leaves it unable to end.
  el_set(editor_, EL_SIGNAL, 0);
  el_set(editor_, EL_PROMPT, &LineEditor::promptOf);
  // The wide form takes the names as they are; the narrow one copies them
  // and never frees the copies.
  el_wset(editor_, EL_ADDFN, L"kd-complete",
          L"Complete a command or an item name", &LineEditor::completeLine);
  bindShellKeys(editor_);
}

LineEditor::~LineEditor() {
  el_end(editor_);
  history_end(commands_);
  history_end(itemNames_);
  history_end(nothing_);
}

bool LineEditor::readLine(std::string& line, const LineRequest& request) {
  line.clear();
  if (ended_) {
    show(request.prompt);
    std::cout << '\n';
    return false;
  }
  // libedit draws the prompt's last row itself, so that Ctrl-L can redraw
  // it; what comes before must be on the screen already. In a narrow window
  // the last line's first words go before it, broken as word wrap breaks
  // text, so that no word of the prompt is cut at the window's edge.
  const auto lastLine = request.prompt.rfind('\n') + 1;
  const std::string_view promptLine = request.prompt.substr(lastLine);
  const auto width = static_cast<std::size_t>(std::max(0, terminalWidth()));
  const auto lastRow = lastRowStart(promptLine, width);
  promptHead_.clear();
  if (lastRow > 0)
    promptHead_.append(promptLine.substr(0, lastRow - 1)) += '\n';
  if (!show(std::string(request.prompt.substr(0, lastLine)) + promptHead_)) {
    return false;
  }
  prompt_ = promptLine.substr(lastRow);
  request_ = &request;
  el_set(editor_, EL_HIST, history, historyFor(request.recall));
  pushTypedAhead();
  int count = 0;
  const char* typed = readEdited(count);
  request_ = nullptr;
  if (typed == nullptr || count <= 0) {
    // Ctrl-D on an empty line: the game ends, on a line of its own.
    ended_ = true;
    std::cout << '\n';
    return false;
  }
  line.assign(typed, static_cast<std::size_t>(count));
  if (line.back() == '\n') line.pop_back();
  if (line.size() > kLongestLine) line.resize(kLongestLine);
  remember(line, request.recall);
  return true;
}

void LineEditor::pause() { typedAhead_ = waitForKeyPress(); }

// el_gets() with the terminal given back on every way out, and the line
// drawn again after `fg` and laid out again after a resize.
const char* LineEditor::readEdited(int& count) {
  editing = editor_;
  editingPromptHead = &promptHead_;
  el_resize(editor_);  // the window may have changed since the last line
  const char* typed = nullptr;
  {
    JobControl jobControl(resumeEditing);
    ResizesFollowed resizes;
    typed = el_gets(editor_, &count);
  }
  editing = nullptr;
  return typed;
}

// Hands the line editor the next line typed after the pause's key, as if it
// were being typed now: it shows after the prompt and ends at its line end.
void LineEditor::pushTypedAhead() {
  if (typedAhead_.empty()) return;
  const auto end = typedAhead_.find('\n');
  const std::size_t length =
      end == std::string::npos ? typedAhead_.size() : end + 1;
  el_push(editor_, typedAhead_.substr(0, length).c_str());
  typedAhead_.erase(0, length);
}

// libedit asks for the prompt as it draws the line, its terminal set up:
// that is the terminal to go back to after `fg`.
char* LineEditor::promptOf(EditLine* editor) {
  LineEditor* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
  tcgetattr(STDIN_FILENO, &editingTerminal);
  return self->prompt_.data();
}

// Tab: completes what is typed before the cursor as far as every matching
// choice allows ("at" and "Att" become "attack"); where that adds no letter
// and several choices fit, lists them and draws the line again below them.
unsigned char LineEditor::completeLine(EditLine* editor, int) {
  LineEditor* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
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

// Writes the choices below the line being edited, then has libedit draw the
// prompt and the line afresh below them. libedit keeps track of the rows the
// line takes and would otherwise redraw them where the list now is.
void LineEditor::listChoices(const Completion& completion) {
  int width = 0;
  if (el_get(editor_, EL_GETTC, "co", &width, nullptr) != 0 || width <= 0) {
    width = 80;
  }
  const LineInfoW* line = el_wline(editor_);
  const int promptColumns = static_cast<int>(prompt_.size());  // its last row
  const int cursorRow =
      (promptColumns + columnsOf(line->buffer, line->cursor)) / width;
  const int lastRow =
      (promptColumns + columnsOf(line->buffer, line->lastchar)) / width;
  std::cout << std::string(static_cast<std::size_t>(lastRow - cursorRow + 1),
                           '\n')
            << listInColumns(completion.matches, width) << promptHead_
            << std::flush;
  // The cursor is now at the start of a fresh line: libedit starts over
  // there, as at a new prompt.
  el_set(editor_, EL_REFRESH);
}

History* LineEditor::historyFor(Recall recall) const {
  switch (recall) {
    case Recall::Commands:
      return commands_;
    case Recall::ItemNames:
      return itemNames_;
    case Recall::Nothing:
      break;
  }
  return nothing_;
}

void LineEditor::remember(const std::string& line, Recall recall) {
  if (line.empty() || recall == Recall::Nothing) return;
  HistEvent event;
  history(historyFor(recall), &event, H_ENTER, line.c_str());
}
