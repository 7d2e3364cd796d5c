/*
 * Serves stored lines through a cursor that only moves forward, then hands reads to the wrapped
 * source.
 */
#include "ReplayInput.h"

#include <utility>

#include "OutputLayer.h"

ReplayInput::ReplayInput(LineSource& next, std::vector<std::string> lines,
                         std::function<void(std::string_view)> echo)
    : next_(next), lines_(std::move(lines)), echo_(std::move(echo)) {}

bool ReplayInput::read(TypedLine& line, std::string_view rows,
                       const LineRequest& request) {
  if (replayed_ == lines_.size()) return next_.read(line, rows, request);
  const std::string& kept = lines_[replayed_++];
  // Flushed before the echo, so the kept line lands after its prompt.
  if (!writeAndFlush(rows)) return false;
  echo_(kept);
  next_.recallLater(kept, request);
  line.append(kept);
  return true;
}

void ReplayInput::pause() {
  // Tests the list, not the cursor: replaying the last line brings no pause back.
  if (lines_.empty()) next_.pause();
}
