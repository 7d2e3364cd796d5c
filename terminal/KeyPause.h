// The key-press pause after the welcome, on the terminal behind standard input.
#pragma once

#include <string>

// Writes "Press any key to continue . . . " and waits for one key, without
// echo and without waiting for Enter. Returns what was typed after the key
// (a paste, or keys typed quickly), for the first prompts to read; only the
// rest of the key itself (an arrow's escape sequence) is dropped.
// The terminal is as the player had it whenever the game is not waiting here:
// after the key, when a signal ends the game meanwhile, and while Ctrl-Z has
// the game stopped (after `fg` the prompt is drawn again and the pause takes
// one key again). Off a terminal it writes the prompt and reads nothing.
std::string waitForKeyPress();
