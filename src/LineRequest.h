// One prompt of the game as it asks for a line: its text, what it asks for,
// and what Tab may complete it to.
#pragma once

#include <span>
#include <string_view>

// What a prompt asks for. Front ends recall earlier lines by it: commands at
// the command prompt, item names at the item prompts, and nothing at a
// riddle, which would give answers away. The web page is handed these by
// the build, by name: the enumerators take no values of their own.
enum class Asked { Command, ItemName, Answer };

// Whether letter case counts when typed text is matched against choices:
// commands ignore it, item names do not.
enum class LetterCase { Matters, Ignored };

struct LineRequest {
  std::string_view prompt = {};
  Asked asked = Asked::Answer;
  // What the prompt completes: the commands, the items at hand or usable,
  // nothing at a riddle. Tab at a prompt with nothing to offer inserts
  // nothing. They point into the game: they hold while it waits at this
  // prompt, until it is handed its next line or let go.
  std::span<const std::string_view> choices = {};
  LetterCase letterCase = LetterCase::Matters;
};
