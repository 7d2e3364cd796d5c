/*
 * Works out what Tab can add to the typed text, and lays out choices in columns for display.
 */
#include "Completion.h"

#include <algorithm>

Completion complete(std::string_view typed,
                    const std::vector<std::string_view>& choices) {
  Completion completion;
  for (std::string_view choice : choices) {
    if (!choice.starts_with(typed)) continue;
    if (std::find(completion.matches.begin(), completion.matches.end(),
                  choice) != completion.matches.end()) {
      continue;
    }
    completion.matches.push_back(choice);
  }
  if (completion.matches.empty()) return completion;
  // Cut down match by match to the prefix they all share: "p" typed against "pick up" and "pick"
  // leaves "pick", so extra is "ick".
  std::string_view shared = completion.matches.front();
  for (std::string_view match : completion.matches) {
    const auto differ =
        std::mismatch(shared.begin(), shared.end(), match.begin(), match.end());
    shared = shared.substr(
        0, static_cast<std::size_t>(differ.first - shared.begin()));
  }
  // Every match starts with typed, so shared is never shorter than it.
  completion.extra = std::string(shared.substr(typed.size()));
  return completion;
}

std::string listInColumns(const std::vector<std::string_view>& choices,
                          int width) {
  std::size_t widest = 0;
  for (std::string_view choice : choices) {
    widest = std::max(widest, choice.size());
  }
  const std::size_t cell = widest + 2;
  // Two spaces part the columns: width 20 with a widest choice of 5 gives cells of 7, two to a
  // line. perLine is 0 only for an empty list, where the loop never divides by it.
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
