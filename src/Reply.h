// What the game hands back each time it is given a line: what it wrote, and
// what it waits for now.
#pragma once

#include <string>

#include "LineRequest.h"

struct Reply {
  enum class Wait {
    Key,   // the pause after the welcome: any key goes on
    Line,  // a line, at `request`
    End,   // nothing: the game is over
  };

  // The game's text since it last took a line, in Windows-1252; at a line,
  // up to its prompt (which is request.prompt).
  std::string text;
  Wait wait = Wait::End;
  LineRequest request;
};
