// The key-press pause after the welcome, on the console behind standard input.
#pragma once

#include <windows.h>

// Writes "Press any key to continue . . . " and waits for one key, without
// echo and without waiting for Enter, as the command interpreter's "pause"
// does; Shift, Ctrl, Alt and the lock keys alone do not count. Nothing of the
// key reaches the first command (after Esc, the rest of an escape sequence is
// dropped); what is typed after it stays in the console's input, for the
// first prompt to read. Ctrl-C and Ctrl-Break end the game.
void pauseOnConsole(HANDLE input);
