#include "KeepingInput.h"

#include <string>
#include <utility>

KeepingInput::KeepingInput(LineSource& next,
                           std::function<void(std::string_view)> keep)
    : next_(next), keep_(std::move(keep)) {}

bool KeepingInput::read(TypedLine& line, std::string_view rows,
                        const LineRequest& request) {
  if (!next_.read(line, rows, request)) return false;
  // The line as the game takes it (cut to its limit); taking it again
  // gives the same.
  std::string taken = line.take();
  keep_(taken);
  line.append(taken);
  return true;
}
