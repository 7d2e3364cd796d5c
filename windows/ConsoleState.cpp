#include "ConsoleState.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace {

// What is put back: noted by the main thread, restored by it or by the
// control handler's thread, never both at once.
struct Noted {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  UINT inputCodePage = 0;
  UINT outputCodePage = 0;
  std::optional<std::wstring> title;
};
std::mutex guard;
Noted noted;
std::atomic<bool> controlEventArrived{false};

// The title, when the console can say what it is (it may be empty).
std::optional<std::wstring> currentTitle() {
  // A console's title is shorter than 64 KiB.
  std::wstring title(32 * 1024, L'\0');
  SetLastError(ERROR_SUCCESS);
  const DWORD length =
      GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size()));
  if (length == 0 && GetLastError() != ERROR_SUCCESS) return std::nullopt;
  title.resize(std::min<std::size_t>(length, title.size()));
  return title;
}

// Puts back what is noted; the caller holds `guard`.
void restoreNoted() {
  if (noted.input != nullptr) SetConsoleMode(noted.input, noted.inputMode);
  if (noted.output != nullptr) SetConsoleMode(noted.output, noted.outputMode);
  if (noted.inputCodePage != 0 && GetConsoleCP() != noted.inputCodePage) {
    SetConsoleCP(noted.inputCodePage);
  }
  if (noted.outputCodePage != 0 &&
      GetConsoleOutputCP() != noted.outputCodePage) {
    SetConsoleOutputCP(noted.outputCodePage);
  }
  if (noted.title) SetConsoleTitleW(noted.title->c_str());
}

}  // namespace

ConsoleState::ConsoleState(HANDLE input, HANDLE output) {
  {
    const std::lock_guard lock(guard);
    noted = {};
    noted.input = input;
    noted.output = output;
    if (input != nullptr) GetConsoleMode(input, &noted.inputMode);
    if (output != nullptr) GetConsoleMode(output, &noted.outputMode);
    noted.inputCodePage = GetConsoleCP();
    noted.outputCodePage = GetConsoleOutputCP();
  }
  SetConsoleCtrlHandler(&ConsoleState::onControlEvent, TRUE);
}

ConsoleState::~ConsoleState() {
  {
    const std::lock_guard lock(guard);
    restoreNoted();
    noted = {};
  }
  SetConsoleCtrlHandler(&ConsoleState::onControlEvent, FALSE);
}

DWORD ConsoleState::inputMode() const {
  const std::lock_guard lock(guard);
  return noted.inputMode;
}

void ConsoleState::showTitle(const wchar_t* title) {
  const std::lock_guard lock(guard);
  if (!noted.title) noted.title = currentTitle();
  if (noted.title) SetConsoleTitleW(title);
}

bool ConsoleState::ending() { return controlEventArrived; }

// Restores the console, then lets the next handler (in the end the system's,
// which ends the program) deal with the event as it would have without us.
BOOL WINAPI ConsoleState::onControlEvent(DWORD) {
  controlEventArrived = true;
  const std::lock_guard lock(guard);
  restoreNoted();
  return FALSE;
}
