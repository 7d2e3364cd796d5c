// The Windows edition's side of a game on the standard streams: on a
// console, UTF-16 text wrapped to the window, lines edited key by key, the
// game's name as the window's title and, in a window of its own, a hold at
// the end; through pipes and files, the game's own bytes, lines ending in
// "\r\n" or "\n".
#pragma once

#include <windows.h>

#include <optional>

#include "ConsoleState.h"
#include "NativeFrontEnd.h"

class WindowsFrontEnd : public NativeFrontEnd {
 public:
  WindowsFrontEnd();

  std::unique_ptr<DeviceOutput> openOutput(std::ostream& stream) override;
  bool wrapsText() const override { return output_ != nullptr; }
  int wrapWidth() override;
  std::unique_ptr<LineSource> openLines() override;
  // Holds a console window of the game's own open until a key is pressed.
  void afterGame() override;

 private:
  HANDLE input_;
  HANDLE output_;
  // The console's modes and code pages, put back however the game ends.
  std::optional<ConsoleState> console_;
};
