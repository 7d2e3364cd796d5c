// The console as the player had it: its input and output modes and code
// pages, put back however the game ends.
#pragma once

#include <windows.h>

// Notes the console's modes and code pages while alive and restores them when
// it goes: at the end of the game, and from the console's control handler
// when Ctrl-C, Ctrl-Break, closing the window, logging off or shutting down
// ends the program first. One at a time.
class ConsoleState {
 public:
  ConsoleState(HANDLE input, HANDLE output);
  ~ConsoleState();
  ConsoleState(const ConsoleState&) = delete;
  ConsoleState& operator=(const ConsoleState&) = delete;

  // The input mode the player had.
  DWORD inputMode() const;

  // Puts everything back as it was noted.
  static void restore();

 private:
  static BOOL WINAPI onControlEvent(DWORD event);
};
