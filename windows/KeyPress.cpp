/*
 * Waits for a key by reading input records one at a time, passing over other events, key releases
 * and lone modifiers; takeKeyPress wraps that wait in a temporary console mode.
 */
#include "KeyPress.h"

namespace {

// Keys that only change what another key means.
bool isModifier(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

bool isKeyPress(const INPUT_RECORD& record) {
  return record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
         !isModifier(record.Event.KeyEvent.wVirtualKeyCode);
}

}  // namespace

bool readKeyPress(HANDLE input, INPUT_RECORD& key) {
  DWORD count = 0;
  do {
    // Reading a single record leaves whatever follows the key in the console's queue.
    if (!ReadConsoleInputW(input, &key, 1, &count) || count == 0) return false;
  } while (!isKeyPress(key));
  return true;
}

bool takeKeyPress(HANDLE input, INPUT_RECORD& key) {
  DWORD playerMode = 0;
  GetConsoleMode(input, &playerMode);
  SetConsoleMode(input, ENABLE_PROCESSED_INPUT);
  const bool taken = readKeyPress(input, key);
  // Reached after a failed read too, so the mode is put back either way.
  SetConsoleMode(input, playerMode);
  return taken;
}
