#include "ConsolePause.h"

#include <iostream>

#include "Console.h"
#include "KeyPress.h"
#include "LineSource.h"
#include "PromptLayout.h"

namespace {

// A console that hands on a terminal's keys may take an unknown escape
// sequence for Esc followed by letters, which can arrive a moment later:
// after Esc, what comes within 50 ms is the rest of that key and is dropped.
// After any other key, what is typed next (a paste, fast typing) stays for
// the first prompt; the key's own release is no character and reads nothing.
void dropRestOfKey(HANDLE input, const INPUT_RECORD& key) {
  if (key.Event.KeyEvent.wVirtualKeyCode != VK_ESCAPE) return;
  INPUT_RECORD discard[16];
  DWORD count = 0;
  while (WaitForSingleObject(input, 50) == WAIT_OBJECT_0 &&
         ReadConsoleInputW(input, discard, 16, &count) && count > 0) {
  }
}

}  // namespace

void pauseOnConsole(HANDLE input) {
  std::cout << layOutKeyPrompt(kPausePrompt,
                               static_cast<std::size_t>(consoleWidth()))
            << std::flush;
  INPUT_RECORD key;
  if (std::cout && takeKeyPress(input, key)) dropRestOfKey(input, key);
  std::cout << '\n';
}
