// The console's input: every prompt read with the console's own line editing
// and history, Tab completion through the console's wake-up keys, and the
// key-press pause.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "PlayerInput.h"

// Reads lines from the console behind standard input. The console edits the
// line (Left/Right, Home/End, Backspace/Delete) and recalls earlier lines
// (Up/Down, F7) from the one history it keeps for the program. Tab completes
// commands and item names where standard output is the console too. Ctrl-Z
// then Enter ends input, as the console's programs take it.
class ConsoleInput : public PlayerInput {
 public:
  // `output` is the console behind standard output, or null.
  ConsoleInput(HANDLE input, HANDLE output, DWORD playerMode);

  bool readLine(std::string& line, const LineRequest& request) override;
  void pause() override;

 private:
  bool showPrompt(std::string_view prompt);
  bool readTyped(std::wstring& typed, const LineRequest& request);
  DWORD completeAt(std::size_t tab, DWORD count, const LineRequest& request);
  void redraw(const std::wstring& shown, std::size_t cursor,
              const std::wstring& text);

  HANDLE input_;
  HANDLE output_;
  DWORD lineMode_;
  std::vector<wchar_t> buffer_;
  bool ended_ = false;
};
