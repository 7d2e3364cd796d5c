#include "LineEditor.h"

#include <histedit.h>

#include <cstdio>
#include <iostream>

#include "Completion.h"
#include "KeyPause.h"
#include "Terminal.h"

namespace {

constexpr int kHistorySize = 500;

History* newHistory() {
  History* list = history_init();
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

}  // namespace

LineEditor::LineEditor(const char* program)
    : editor_(el_init(program, stdin, stdout, stderr)),
      commands_(newHistory()),
      itemNames_(newHistory()),
      nothing_(newHistory()) {
  el_set(editor_, EL_CLIENTDATA, this);
  el_set(editor_, EL_EDITOR, "emacs");
  // libedit's own handlers cook the terminal for Ctrl-C and Ctrl-Z and redraw
  // the line after `fg` or a resize.
  el_set(editor_, EL_SIGNAL, 1);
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
  // libedit draws the prompt's last line itself, so that Ctrl-L can redraw
  // it; what comes before must be on the screen already.
  const auto lastLine = request.prompt.rfind('\n') + 1;
  if (!show(request.prompt.substr(0, lastLine))) return false;
  prompt_ = request.prompt.substr(lastLine);
  request_ = &request;
  el_set(editor_, EL_HIST, history, historyFor(request.recall));
  int count = 0;
  const char* typed = el_gets(editor_, &count);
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

void LineEditor::pause() { waitForKeyPress(); }

char* LineEditor::promptOf(EditLine* editor) {
  LineEditor* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
  return self->prompt_.data();
}

// Tab: adds what all matching choices share; when that is nothing and there
// is more than one, lists them and draws the line again below the list.
unsigned char LineEditor::completeLine(EditLine* editor, int) {
  LineEditor* self = nullptr;
  el_get(editor, EL_CLIENTDATA, &self);
  if (self->request_ == nullptr) return CC_ERROR;
  const LineInfo* typed = el_line(editor);
  const std::string_view before(
      typed->buffer, static_cast<std::size_t>(typed->cursor - typed->buffer));
  const Completion completion = complete(before, *self->request_);
  if (completion.matches.empty()) return CC_ERROR;
  if (completion.text != before) {
    // Replaces what was typed: "at" becomes "attack", "Att" too.
    const LineInfoW* wide = el_wline(editor);
    el_deletestr(editor, static_cast<int>(wide->cursor - wide->buffer));
    el_insertstr(editor, completion.text.c_str());
    return CC_REFRESH;
  }
  if (completion.matches.size() == 1) return CC_NORM;
  std::cout << '\n' << listInColumns(completion.matches, terminalWidth());
  std::cout.flush();
  return CC_REDISPLAY;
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
