// One key pressed on the console, as the pause after the welcome and the
// hold at the end take it.
#pragma once

#include <windows.h>

// Reads console input events until a key goes down, into `key`: Shift,
// Ctrl, Alt, the Windows keys and the lock keys alone do not count. False
// when the console fails.
bool readKeyPress(HANDLE input, INPUT_RECORD& key);

// Waits for one key as the pause and the hold take it: the console's input
// switched to one key at a time without echo (Ctrl-C still reaches the
// control handler) for the wait, and its mode put back after it. False
// when the console fails.
bool takeKeyPress(HANDLE input, INPUT_RECORD& key);
