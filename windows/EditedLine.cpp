/*
 * Holds a line as bytes with a cursor between 0 and the text's size, and changes both for each
 * editing key. Text grows only through insert, which keeps the length limit; clearing, recall and
 * completion reach it through replace. For display, the bytes and the cursor are converted
 * together, so that both count columns alike.
 */
#include "EditedLine.h"

#include <algorithm>
#include <optional>

#include "CodePage.h"
#include "Completion.h"
#include "LineHistory.h"
#include "TypedLine.h"

namespace {

constexpr std::wstring_view kEndOfInputShown = L"^Z";

std::wstring shownText(std::string_view bytes) {
  std::wstring shown;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t mark = bytes.find(EditedLine::kEndOfInput, start);
    // Without a further mark, npos - start still exceeds what remains, so substr takes the rest.
    shown += fromWindows1252(bytes.substr(start, mark - start));
    if (mark == std::string_view::npos) break;
    shown += kEndOfInputShown;
    start = mark + 1;
  }
  return shown;
}

bool isSpace(char byte) { return byte == ' '; }

}  // namespace

std::wstring EditedLine::shown() const { return shownText(text_); }

std::size_t EditedLine::shownCursor() const {
  // The column is the shown length of what precedes the cursor: after "a" and Ctrl-Z, cursor 2
  // gives column 3.
  return shownText(std::string_view(text_).substr(0, cursor_)).size();
}

void EditedLine::insert(std::string_view bytes) {
  // Cannot wrap below zero, since text_ never exceeds kLongestLine; bytes beyond the room are
  // dropped.
  const std::size_t room = kLongestLine - text_.size();
  bytes = bytes.substr(0, std::min(room, bytes.size()));
  text_.insert(cursor_, bytes);
  cursor_ += bytes.size();
}

void EditedLine::eraseBefore() {
  if (cursor_ == 0) return;
  text_.erase(--cursor_, 1);
}

void EditedLine::eraseAfter() {
  if (cursor_ < text_.size()) text_.erase(cursor_, 1);
}

void EditedLine::left() {
  if (cursor_ > 0) --cursor_;
}

void EditedLine::right() {
  if (cursor_ < text_.size()) ++cursor_;
}

// From the end of "go north" (8) this stops at 3, then at 0.
void EditedLine::wordLeft() {
  while (cursor_ > 0 && isSpace(text_[cursor_ - 1])) --cursor_;
  while (cursor_ > 0 && !isSpace(text_[cursor_ - 1])) --cursor_;
}

void EditedLine::wordRight() {
  while (cursor_ < text_.size() && !isSpace(text_[cursor_])) ++cursor_;
  while (cursor_ < text_.size() && isSpace(text_[cursor_])) ++cursor_;
}

void EditedLine::home() { cursor_ = 0; }

void EditedLine::end() { cursor_ = text_.size(); }

void EditedLine::clear() { replace({}); }

void EditedLine::older(LineHistory& history) {
  if (std::optional<std::string> line = history.older(text_)) replace(*line);
}

void EditedLine::newer(LineHistory& history) {
  if (std::optional<std::string> line = history.newer()) replace(*line);
}

std::vector<std::string_view> EditedLine::complete(const LineRequest& request) {
  const std::string_view before = std::string_view(text_).substr(0, cursor_);
  Completion completion = ::complete(before, request);
  if (!completion.matches.empty() && completion.text != before) {
    // Copied before replace clears text_, which also ends the use of `before`, a view into it.
    const std::string after = text_.substr(cursor_);
    replace(completion.text);
    const std::size_t completed = cursor_;
    // In a nearly full line, the tail may lose its last bytes here.
    insert(after);
    cursor_ = completed;
  }
  return std::move(completion.matches);
}

void EditedLine::replace(std::string text) {
  text_.clear();
  cursor_ = 0;
  insert(text);
}
