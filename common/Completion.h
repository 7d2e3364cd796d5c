// Tab completion of a typed line against the choices a prompt offers: the
// commands, or the names of the items at hand. Shared by every front end.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "LineRequest.h"

struct Completion {
  // What the typed text becomes: the part that every match shares, as the
  // choices spell it. Equal to the typed text when Tab has nothing to add.
  std::string text;
  // Every choice that starts with the typed text, each once, in the order
  // offered. More than one means the player still has to choose.
  std::vector<std::string_view> matches;
};

// Completes the whole of `typed` (item names and "pick up" hold spaces).
// Where letter case is ignored (commands), "Att" becomes "attack"; where it
// matters (item names), it is matched as typed. Nothing is appended after a
// completed name, since a trailing space would make it another line.
// The matches point where the choices do.
Completion complete(std::string_view typed,
                    std::span<const std::string_view> choices,
                    LetterCase letterCase = LetterCase::Matters);

// The same for the choices of a prompt.
Completion complete(std::string_view typed, const LineRequest& request);

// Lays out choices in columns for a window `width` columns wide (0: one
// line), each line ending in a newline, as shells list completions.
std::string listInColumns(const std::vector<std::string_view>& choices,
                          int width);
