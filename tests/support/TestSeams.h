// The game's pieces played against strings: std::cin reads `typed`, std::cout
// is collected, and the dice roll a script; in use for as long as it lives.
#pragma once

#include <string>
#include <vector>

#include "GameSeams.h"
#include "PlayerInput.h"
#include "RedirectStreams.h"
#include "ScriptedDice.h"
#include "StreamInput.h"

class TestSeams {
 public:
  explicit TestSeams(const std::string& typed = "", std::vector<int> rolls = {})
      : streams_(typed), dice_(std::move(rolls)) {}

  // Everything written so far; the next call returns only what came after.
  std::string takeOutput() { return streams_.takeOutput(); }
  ScriptedDice& dice() { return dice_; }
  PlayerInput& input() { return input_; }

 private:
  RedirectStreams streams_;
  StreamInput lines_;
  PlayerInput input_{lines_};
  ScriptedDice dice_;
  GameSeams seams_{input_, dice_};
};
