// What a game showed as it was played, piece by piece: the game's replies
// and the lines typed at its prompts. A game replayed from what was kept of
// it tells its story to one of these: the screen that shows it again, or a
// transcript.
#pragma once

#include <string_view>

#include "Reply.h"

class Story {
 public:
  virtual ~Story() = default;

  // What the game wrote and what it then waited for.
  virtual void reply(const Reply& reply) = 0;
  // The line typed at the prompt of the last reply, without its line end.
  virtual void typed(std::string_view line) = 0;
};
