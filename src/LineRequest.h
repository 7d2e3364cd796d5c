// One prompt of the game, as it asks a line source for a line: its text, the
// earlier lines it lets the player recall and what Tab may complete it to.
#pragma once

#include <string_view>
#include <vector>

// Which earlier lines a prompt lets the player recall.
enum class Recall { Commands, ItemNames, Nothing };

// Whether letter case counts when typed text is matched against choices:
// commands ignore it, item names do not.
enum class LetterCase { Matters, Ignored };

struct LineRequest {
  std::string_view prompt = {};
  Recall recall = Recall::Nothing;
  // What the prompt completes: the commands, the items at hand or usable,
  // nothing at a riddle. Tab at a prompt with nothing to offer inserts
  // nothing.
  std::vector<std::string_view> choices = {};
  LetterCase letterCase = LetterCase::Matters;
};
