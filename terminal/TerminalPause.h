// The key-press pause after the welcome, on the terminal behind standard input.
#pragma once

#include <chrono>
#include <string>

// Writes "Press any key to continue . . . " and waits for one key, without
// echo and without waiting for Enter. Returns what was typed after the key
// (a paste, or keys typed quickly), for the first prompts to read; only the
// rest of the key itself (an arrow's escape sequence) is dropped.
// The terminal is as the player had it whenever the game is not waiting here:
// after the key, when a signal ends the game meanwhile, and while Ctrl-Z has
// the game stopped (after `fg` the prompt is drawn again and the pause takes
// one key again). Off a terminal it writes the prompt and reads nothing.
std::string pauseOnTerminal();

// Where the pause's key comes from: the bytes as they arrive, on a clock.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Waits until bytes can be read, `timeout` at most (forever when it is
  // negative); false when the time passed first.
  virtual bool waitForBytes(std::chrono::milliseconds timeout) = 0;
  // The bytes that have arrived; empty at end of input or on an error.
  virtual std::string readBytes() = 0;
  // The time on a clock that only goes forward.
  virtual std::chrono::milliseconds now() = 0;
};

// Reads the key, and the rest of it while it may still be arriving (within
// KeyDecoder::kWindow of its first byte); returns the bytes that came after
// it. What arrives later is left unread, for the first prompt.
std::string takeKey(KeyInput& input);
