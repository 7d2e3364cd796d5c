// The game's input: every line it reads, through the line source of the
// front end in use, under the rules every edition shares.
#pragma once

#include <string>

#include "LineRequest.h"

class LineSource;

class PlayerInput {
 public:
  explicit PlayerInput(LineSource& source) : source_(source) {}
  PlayerInput(const PlayerInput&) = delete;
  PlayerInput& operator=(const PlayerInput&) = delete;

  // Shows the prompt, then reads one line into `line`, without its end and
  // untrimmed, at most kLongestLine bytes of it. False at end of input, and
  // once the prompt can no longer be shown: nobody could see the game go
  // on. The end of input is for good: every later prompt is shown, ends its
  // line where a person watches, and reads nothing.
  bool readLine(std::string& line, const LineRequest& request);

  // Waits for the player to be ready after the welcome.
  void pause();

 private:
  void endLineOnScreen();

  LineSource& source_;
  bool ended_ = false;
};

// Reads a line through the input in use (see GameSeams).
bool readLine(std::string& line, const LineRequest& request);
// The same, for prompts whose handler takes end of input as an empty line.
std::string readLine(const LineRequest& request);
