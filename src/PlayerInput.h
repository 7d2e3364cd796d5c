// The input seam: where the game's typed lines and its key-press pause come
// from. The game asks for a line with a prompt; the front end in use decides
// how it is read: a plain stream for pipes and tests, the line editor on a
// terminal, the page in a browser, the console on Windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Which earlier lines a prompt lets the player recall.
enum class Recall { Commands, ItemNames, Nothing };

// Whether letter case counts when typed text is matched against choices:
// commands ignore it, item names do not.
enum class LetterCase { Matters, Ignored };

// One prompt: its text, what it recalls and what Tab may complete it to.
struct LineRequest {
  std::string_view prompt = {};
  Recall recall = Recall::Nothing;
  std::vector<std::string_view> choices = {};
  LetterCase letterCase = LetterCase::Matters;
};

// Only the first kLongestLine bytes of a line are kept: no command, item name
// or answer comes near that length, so a longer line matches nothing either
// way, and an endless line cannot use up the memory.
constexpr std::size_t kLongestLine = 4096;

// What a console shows while it waits for a key after the welcome.
constexpr std::string_view kPausePrompt = "Press any key to continue . . . ";

// A front end's input side.
class PlayerInput {
 public:
  virtual ~PlayerInput() = default;
  // Shows the prompt, then reads one line into `line`, without its end and
  // untrimmed. False at end of input, and once the output can no longer be
  // written: nobody could see the game go on.
  virtual bool readLine(std::string& line, const LineRequest& request) = 0;
  // Waits for the player to be ready after the welcome.
  virtual void pause() = 0;

 protected:
  // Writes `text` to std::cout and flushes it; false when that failed.
  static bool show(std::string_view text);
};

// Makes `input` the source of the game's lines; null goes back to std::cin.
void useInput(PlayerInput* input);

// Reads a line through the input in use (see PlayerInput::readLine).
bool readLine(std::string& line, const LineRequest& request);
// The same, for prompts whose handler treats end of input as an empty line.
std::string readLine(const LineRequest& request);

// The input in use waits for the player after the welcome.
void pauseForPlayer();
