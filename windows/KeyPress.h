// One key pressed on the console, as the pause after the welcome and the
// hold at the end take it.
#pragma once

#include <windows.h>

// Reads console input events until a key goes down, into `key`: Shift,
// Ctrl, Alt, the Windows keys and the lock keys alone do not count. False
// when the console fails.
bool readKeyPress(HANDLE input, INPUT_RECORD& key);
