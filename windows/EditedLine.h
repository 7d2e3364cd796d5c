// The line being typed at a console prompt: its text and where the cursor
// stands in it, and what each editing key does to them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "LineRequest.h"

class LineHistory;

// The text is the game's Windows-1252 bytes, at most kLongestLine of them:
// every byte shows in one column but Ctrl-Z, which the console shows as
// "^Z". Tab completes what stands before the cursor and keeps what follows
// it; where nothing completes, Tab changes nothing.
class EditedLine {
 public:
  // Ctrl-Z: at the start of a line, with Enter, it ends input.
  static constexpr char kEndOfInput = '\x1a';

  const std::string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }
  // True where the line, once entered, ends input.
  bool endsInput() const { return text_.starts_with(kEndOfInput); }

  // The text as the console shows it, and the cursor's column in it.
  std::wstring shown() const;
  std::size_t shownCursor() const;

  // Typed characters go in at the cursor, while the line has room.
  void insert(std::string_view bytes);
  void eraseBefore();  // Backspace
  void eraseAfter();   // Delete
  void left();
  void right();
  void wordLeft();   // Ctrl-Left: to the start of this word or the one before
  void wordRight();  // Ctrl-Right: to the start of the next word
  void home();
  void end();
  void clear();  // Esc
  // Up and Down: the line recalled, the cursor at its end; nothing changes
  // where there is nothing more to recall.
  void older(LineHistory& history);
  void newer(LineHistory& history);
  // Tab: completes the text before the cursor from `request`'s choices.
  // Returns the choices that fit; more than one and nothing added means
  // that the player has to choose.
  std::vector<std::string_view> complete(const LineRequest& request);

 private:
  void replace(std::string text);

  std::string text_;
  std::size_t cursor_ = 0;
};
