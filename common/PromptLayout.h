// How a prompt is laid out on a screen: the text up to its last line end is
// written as any other text, and its last line is drawn by the line source
// itself (the line editor, the console), broken at spaces into rows that
// each leave the window's last column free: a row then never wraps by
// itself, and the last one leaves room for the cursor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What every edition shows while the game waits for the key of its pause,
// as a console's pause command does.
inline constexpr std::string_view kPausePrompt =
    "Press any key to continue . . . ";

struct PromptLayout {
  // Up to and including the prompt's last line end.
  std::string_view lead;
  // The last line, its rows joined by line ends ('\n'): the prompt's own
  // last line where it takes one row.
  std::string_view rows() const {
    return broken ? std::string_view(brokenRows) : lastLine;
  }

  std::string_view lastLine;
  bool broken = false;
  std::string brokenRows;
};

// Lays `prompt` out for a window `width` columns wide (0: unknown, the last
// line is one row). A word wider than a row takes a row of its own, whole;
// an ellipsis (". . .") is never broken.
PromptLayout layOutPrompt(std::string_view prompt, std::size_t width);

// A prompt that waits for one key (the pause after the welcome, the hold of
// a window at the end), one line, laid out the same way: its rows joined by
// line ends.
std::string layOutKeyPrompt(std::string_view prompt, std::size_t width);
