// The Windows edition's side of a game on the standard streams: on a
// console, UTF-16 text wrapped to the window and the console's own line
// editing; through pipes and files, nothing but the game's own bytes.
#pragma once

#include <windows.h>

#include <optional>

#include "ConsoleFrontEnd.h"
#include "ConsoleState.h"

class WindowsFrontEnd : public ConsoleFrontEnd {
 public:
  WindowsFrontEnd();

  std::unique_ptr<DeviceOutput> openOutput(std::ostream& stream) override;
  bool wrapsText() const override { return output_ != nullptr; }
  int wrapWidth() override;
  std::unique_ptr<LineSource> openLines() override;

 private:
  HANDLE input_;
  HANDLE output_;
  // The console's modes and code pages, put back however the game ends.
  std::optional<ConsoleState> console_;
};
