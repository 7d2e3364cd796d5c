// One prompt of the game, as it asks a line source for a line: its text, the
// earlier lines it lets the player recall and what Tab may complete it to.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Which earlier lines a prompt lets the player recall. The web page is handed
// these kinds by the build, by name: the enumerators take no values of their
// own.
enum class Recall { Commands, ItemNames, Nothing };

// The most lines each kind of prompt keeps for recall, on every edition (the
// build hands it to the web page too); the oldest is let go first.
inline constexpr std::size_t kMostRecalled = 500;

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
