#include "ConsoleState.h"

namespace {

// What the control handler restores; it runs on a thread of its own.
struct Noted {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  UINT inputCodePage = 0;
  UINT outputCodePage = 0;
};
Noted noted;

}  // namespace

ConsoleState::ConsoleState(HANDLE input, HANDLE output) {
  noted.input = input;
  noted.output = output;
  if (input != nullptr) GetConsoleMode(input, &noted.inputMode);
  if (output != nullptr) GetConsoleMode(output, &noted.outputMode);
  noted.inputCodePage = GetConsoleCP();
  noted.outputCodePage = GetConsoleOutputCP();
  SetConsoleCtrlHandler(&ConsoleState::onControlEvent, TRUE);
}

ConsoleState::~ConsoleState() {
  restore();
  SetConsoleCtrlHandler(&ConsoleState::onControlEvent, FALSE);
  noted = {};
}

DWORD ConsoleState::inputMode() const { return noted.inputMode; }

void ConsoleState::restore() {
  if (noted.input != nullptr) SetConsoleMode(noted.input, noted.inputMode);
  if (noted.output != nullptr) SetConsoleMode(noted.output, noted.outputMode);
  if (noted.inputCodePage != 0 && GetConsoleCP() != noted.inputCodePage) {
    SetConsoleCP(noted.inputCodePage);
  }
  if (noted.outputCodePage != 0 &&
      GetConsoleOutputCP() != noted.outputCodePage) {
    SetConsoleOutputCP(noted.outputCodePage);
  }
}

// Restores the console, then lets the next handler (in the end the system's,
// which ends the program) deal with the event as it would have without us.
BOOL WINAPI ConsoleState::onControlEvent(DWORD) {
  restore();
  return FALSE;
}
