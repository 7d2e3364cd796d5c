// A game's story as its screen showed it, the way the web page shows it and
// a transcript keeps it: the game's text with each prompt, the pause's
// prompt and, once a key ended the pause, its line end; each typed line
// after its prompt, then its line end. Pieces of the game's text
// (Windows-1252) and typed lines (as typed) are kept apart, as they are
// shown in different characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Story.h"

class Transcript : public Story {
 public:
  struct Piece {
    std::string text;
    bool typed = false;
    // For a typed line: what its prompt asked for.
    Asked asked = Asked::Answer;
  };

  void reply(const Reply& reply) override;
  void typed(std::string_view line) override;
  // More of the game's text.
  void write(std::string_view text);

  // The pieces told since the last take, in order; a typed line is a piece
  // of its own.
  std::vector<Piece> take();

 private:
  std::vector<Piece> pieces_;
  // What the prompt last told asked for.
  Asked asked_ = Asked::Answer;
  // A line end is due before the next text: the key or the line typed
  // ended its line.
  bool lineEnded_ = false;
};
