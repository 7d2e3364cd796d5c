// The lines entered earlier at one kind of prompt, for Up and Down to recall.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Keeps the latest lines (kMostRecalled), none empty and none twice in a row,
// and walks them from the newest to the oldest and back. Walking past the
// newest gives back the line that was being typed when the walk began.
class LineHistory {
 public:
  // Keeps `line` as the newest and starts the next walk after it.
  void remember(std::string_view line);
  // Starts a walk from the newest line.
  void startWalk();
  // The line before the one shown, `typed` being what is shown now; none
  // when the oldest is shown.
  std::optional<std::string> older(std::string_view typed);
  // The line after the one shown; none when the walk has not begun.
  std::optional<std::string> newer();

 private:
  std::vector<std::string> lines_;
  std::size_t shown_ = 0;  // lines_.size() while the typed line is shown
  std::string typed_;
};
