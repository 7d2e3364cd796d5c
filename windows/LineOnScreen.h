// The line being typed as the console shows it, after the prompt.
#pragma once

#include <windows.h>

#include <string>

// Draws the typed line from where the cursor stood when it began, wrapped at
// the width of the console's buffer, and puts the cursor in it. Every
// character takes one column. Where the console scrolls its buffer to make
// room, the line's start moves up with it; where it has left the buffer,
// the line is drawn again so that the text typed and the cursor stay in it.
class LineOnScreen {
 public:
  explicit LineOnScreen(HANDLE output) : output_(output) {}

  // The line starts where the cursor is now, with nothing shown.
  void begin();
  // Shows `text` with the cursor `cursor` columns into it, writing only
  // what differs from what is shown.
  void show(const std::wstring& text, std::size_t cursor);
  // Leaves the cursor at the start of the row after the line.
  void finish();

 private:
  void keepInBuffer(const std::wstring& text, std::size_t cursor,
                    const CONSOLE_SCREEN_BUFFER_INFO& info);
  bool bufferInfo(CONSOLE_SCREEN_BUFFER_INFO& info) const;
  void moveTo(long cell, const CONSOLE_SCREEN_BUFFER_INFO& info) const;
  void write(const std::wstring& text) const;

  HANDLE output_;
  // Where the line starts, as a count of cells from the buffer's top left.
  long start_ = 0;
  std::wstring shown_;
};
