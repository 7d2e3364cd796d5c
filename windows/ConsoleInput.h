// The console's input: every prompt read with the console's own line editing
// and history, Tab completion through the console's wake-up keys, and the
// key-press pause.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "LineSource.h"

// Reads lines from the console behind standard input. The console edits the
// line (Left/Right, Home/End, Backspace/Delete) and recalls earlier lines
// (Up/Down, F7) from the one history it keeps for the program. Tab completes
// commands and item names where standard output is the console too, and
// inserts nothing where there is nothing to offer. Ctrl-Z then Enter ends
// input, as the console's programs take it.
class ConsoleInput : public LineSource {
 public:
  // `output` is the console behind standard output, or null.
  ConsoleInput(HANDLE input, HANDLE output, DWORD playerMode);

  int width() override;
  bool onScreen() const override { return output_ != nullptr; }
  // The console echoes the Enter after Ctrl-Z.
  bool endOfInputEndsLine() const override { return true; }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest& request) override;
  void pause() override;

 private:
  bool drawRows();
  bool readTyped(TypedLine& line, const LineRequest& request);
  DWORD completeAt(std::size_t tab, DWORD count, const LineRequest& request);
  void redraw(const std::wstring& shown, std::size_t cursor,
              const std::wstring& text);

  HANDLE input_;
  HANDLE output_;
  DWORD lineMode_;
  std::vector<wchar_t> buffer_;
  // The prompt's last line, as drawn for the line being read.
  std::string rows_;
};
