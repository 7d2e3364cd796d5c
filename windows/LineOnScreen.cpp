#include "LineOnScreen.h"

#include <algorithm>

namespace {

long cellOf(COORD position, long width) {
  return static_cast<long>(position.Y) * width + position.X;
}

}  // namespace

void LineOnScreen::begin() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  start_ = bufferInfo(info) ? cellOf(info.dwCursorPosition, info.dwSize.X) : 0;
  shown_.clear();
}

void LineOnScreen::show(const std::wstring& text, std::size_t cursor) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!bufferInfo(info)) return;
  const long width = info.dwSize.X;
  if (start_ < 0) keepInBuffer(text, cursor, info);
  const std::size_t same = static_cast<std::size_t>(
      std::mismatch(text.begin(), text.end(), shown_.begin(), shown_.end())
          .first -
      text.begin());
  // What changed, and blanks over what is shown beyond the new end.
  std::wstring changed = text.substr(same);
  if (shown_.size() > text.size()) {
    changed.append(shown_.size() - text.size(), L' ');
  }
  long from = start_ + static_cast<long>(same);
  if (from < 0) {  // the line's start has scrolled out of the buffer
    changed.erase(0, std::min(changed.size(), static_cast<std::size_t>(-from)));
    from = 0;
  }
  // Writing past the buffer's end scrolls it. Where that would take the
  // cursor out of the buffer (a line longer than it, edited near its
  // start), only what fits is drawn now, the rest once the cursor nears it.
  std::size_t drawn = text.size();
  const long cells = static_cast<long>(info.dwSize.Y) * width;
  const long end = from + static_cast<long>(changed.size());
  const long cursorCell = start_ + static_cast<long>(cursor);
  if (end >= cells && cursorCell - ((end - cells) / width + 1) * width < 0) {
    const long room = std::max(0L, cells - 1 - from);
    changed.resize(static_cast<std::size_t>(room));
    drawn =
        std::min(text.size(), static_cast<std::size_t>(from - start_ + room));
  }
  if (!changed.empty()) {
    moveTo(from, info);
    write(changed);
    // A console that scrolled to make room left the cursor rows above
    // where the text ended. (One that keeps the cursor in the last column
    // after filling a row is never a whole row short.)
    if (bufferInfo(info)) {
      const long drawnEnd = from + static_cast<long>(changed.size());
      start_ -=
          (drawnEnd - cellOf(info.dwCursorPosition, width)) / width * width;
    }
  }
  shown_ = text.substr(0, drawn);
  moveTo(start_ + static_cast<long>(cursor), info);
}

// A line longer than the buffer has scrolled its start out of it. Where the
// line now fits, it is drawn again from the buffer's first cell; where it
// does not and the cursor lies before that cell, from the start of the
// cursor's row: what is typed, and the cursor, stay in sight.
void LineOnScreen::keepInBuffer(const std::wstring& text, std::size_t cursor,
                                const CONSOLE_SCREEN_BUFFER_INFO& info) {
  const long width = info.dwSize.X;
  const long cells = static_cast<long>(info.dwSize.Y) * width;
  long start = start_;
  if (static_cast<long>(text.size()) < cells) {
    start = 0;
  } else if (start_ + static_cast<long>(cursor) < 0) {
    start = -(static_cast<long>(cursor) / width * width);
  }
  if (start == start_) return;
  // What is in sight of the line as shown is blanked, without moving the
  // cursor or scrolling the buffer.
  const long shownEnd = start_ + static_cast<long>(shown_.size());
  if (shownEnd > 0) {
    DWORD written = 0;
    FillConsoleOutputCharacterW(output_, L' ', static_cast<DWORD>(shownEnd),
                                {0, 0}, &written);
  }
  start_ = start;
  shown_.clear();
}

void LineOnScreen::finish() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!bufferInfo(info)) return;
  const long width = info.dwSize.X;
  const long end = start_ + static_cast<long>(shown_.size());
  // A line that fills its last row leaves the cursor on the row below.
  const bool rowFull =
      !shown_.empty() && end % width == 0 && end / width < info.dwSize.Y;
  moveTo(end, info);
  if (!rowFull) write(L"\r\n");
}

bool LineOnScreen::bufferInfo(CONSOLE_SCREEN_BUFFER_INFO& info) const {
  return GetConsoleScreenBufferInfo(output_, &info) && info.dwSize.X > 0;
}

// Cells beyond the buffer's last are taken as its last.
void LineOnScreen::moveTo(long cell,
                          const CONSOLE_SCREEN_BUFFER_INFO& info) const {
  const long width = info.dwSize.X;
  const long last = static_cast<long>(info.dwSize.Y) * width - 1;
  cell = std::clamp(cell, 0L, last);
  SetConsoleCursorPosition(output_, {static_cast<SHORT>(cell % width),
                                     static_cast<SHORT>(cell / width)});
}

void LineOnScreen::write(const std::wstring& text) const {
  DWORD written = 0;
  WriteConsoleW(output_, text.data(), static_cast<DWORD>(text.size()), &written,
                nullptr);
}
