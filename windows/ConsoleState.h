// The console as the player had it: its input and output modes, code pages
// and title, put back however the game ends.
#pragma once

#include <windows.h>

// Notes the console's modes and code pages while alive and restores them,
// with the title if one was shown, when it goes: at the end of the game, and
// from the console's control handler when Ctrl-C, Ctrl-Break, closing the
// window, logging off or shutting down ends the program first. The handler
// runs on a thread of its own; what it restores is guarded. One at a time.
class ConsoleState {
 public:
  ConsoleState(HANDLE input, HANDLE output);
  ~ConsoleState();
  ConsoleState(const ConsoleState&) = delete;
  ConsoleState& operator=(const ConsoleState&) = delete;

  // The input mode the player had.
  DWORD inputMode() const;
  // Shows `title` as the console's title until the state is put back; the
  // title there before comes back then.
  void showTitle(const wchar_t* title);

  // True once a control event (Ctrl-C, Ctrl-Break, closing the window, ...)
  // has reached the program: it is ending at the player's or the system's
  // word.
  static bool ending();

 private:
  static BOOL WINAPI onControlEvent(DWORD event);
};
