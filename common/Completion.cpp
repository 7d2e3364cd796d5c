/*
 * Finds which offered choices begin with what was typed, and how far the typed text can be
 * extended without choosing between them. The prompt overload hands its choices and letter-case
 * rule to the main one, which filters first and then narrows the matches to their shared start.
 * The listing is separate: it takes such matches and pads them into columns.
 */
#include "Completion.h"

#include <algorithm>

#include "AsciiCase.h"

namespace {

bool startsWith(std::string_view text, std::string_view start,
                LetterCase letterCase) {
  if (letterCase == LetterCase::Matters) return text.starts_with(start);
  // The size test comes first, so a choice shorter than the typed text fails instead of being
  // compared by a shortened piece.
  return text.size() >= start.size() &&
         equalIgnoringAsciiCase(text.substr(0, start.size()), start);
}

// The longest start that all matches share, as they spell it.
std::string_view sharedStart(const std::vector<std::string_view>& matches) {
  // Needs at least one match, which complete() checks before calling.
  std::string_view shared = matches.front();
  for (std::string_view match : matches) {
    const auto differ =
        std::mismatch(shared.begin(), shared.end(), match.begin(), match.end());
    shared = shared.substr(
        0, static_cast<std::size_t>(differ.first - shared.begin()));
  }
  return shared;
}

}  // namespace

Completion complete(std::string_view typed,
                    std::span<const std::string_view> choices,
                    LetterCase letterCase) {
  Completion completion{.text = std::string(typed), .matches = {}};
  for (std::string_view choice : choices) {
    if (!startsWith(choice, typed, letterCase)) continue;
    // Duplicates are found by exact spelling, so "Torch" and "torch" both stay.
    if (std::find(completion.matches.begin(), completion.matches.end(),
                  choice) != completion.matches.end()) {
      continue;
    }
    completion.matches.push_back(choice);
  }
  // What every match shares, as they spell it; never less than was typed,
  // which matches that differ in letter case share less of.
  const std::string_view shared =
      completion.matches.empty() ? typed : sharedStart(completion.matches);
  // With case ignored, "at" typed against "Attack" and "attic" shares nothing, so the typed text
  // stays.
  if (shared.size() >= typed.size()) completion.text = std::string(shared);
  return completion;
}

Completion complete(std::string_view typed, const LineRequest& request) {
  return complete(typed, request.choices, request.letterCase);
}

std::string listInColumns(const std::vector<std::string_view>& choices,
                          int width) {
  std::size_t widest = 0;
  for (std::string_view choice : choices) {
    widest = std::max(widest, choice.size());
  }
  const std::size_t cell = widest + 2;
  // At width 20 with a widest choice of 6, a cell is 8 and a line holds 2. At least 1 keeps a
  // narrow window from giving a remainder by zero below.
  const std::size_t perLine =
      width > 0
          ? std::max<std::size_t>(1, static_cast<std::size_t>(width) / cell)
          : choices.size();
  std::string listing;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    listing += choices[i];
    const bool lineEnds = (i + 1) % perLine == 0 || i + 1 == choices.size();
    if (lineEnds) {
      listing += '\n';
    } else {
      listing.append(cell - choices[i].size(), ' ');
    }
  }
  return listing;
}
