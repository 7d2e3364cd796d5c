/*
 * Keeps a bounded list of lines and a position in it, where the position past the last line stands
 * for the text being typed.
 */
#include "LineHistory.h"

#include "EarlierLines.h"

void LineHistory::remember(std::string_view line) {
  if (!line.empty() && (lines_.empty() || lines_.back() != line)) {
    if (lines_.size() == kMostRecalled) lines_.erase(lines_.begin());
    lines_.emplace_back(line);
  }
  startWalk();
}

void LineHistory::startWalk() {
  shown_ = lines_.size();
  typed_.clear();
}

std::optional<std::string> LineHistory::older(std::string_view typed) {
  if (shown_ == 0) return std::nullopt;
  // Only the first step back saves the typed text; later steps pass recalled lines.
  if (shown_ == lines_.size()) typed_ = typed;
  return lines_[--shown_];
}

std::optional<std::string> LineHistory::newer() {
  if (shown_ == lines_.size()) return std::nullopt;
  ++shown_;
  return shown_ == lines_.size() ? typed_ : lines_[shown_];
}
