// Word wrap for a terminal: lines are broken at spaces so that no word is
// split across the edge of the window.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "OutputLayer.h"
#include "TypedLine.h"

// Wraps a stream of text as the screen shows it (the game's Windows-1252, one
// byte a column; or UTF-8, one character a column) to the width the given
// function reports at each delivery and each flush; 0 means no wrapping. The
// text's own line breaks stay, and a carriage return starts its row again. A
// break replaces the spaces where it falls; a word longer than a line is broken
// where the line ends. A flush shows every word written and the spaces after
// the last one as far as they fit on its row (those after a prompt, say); the
// spaces past the window's edge wait for the next word, before which they are
// written if the row has room for them by then, and are dropped where the row
// breaks.
class WordWrap : public OutputLayer {
 public:
  WordWrap(std::ostream& stream, std::function<int()> width,
           TextEncoding encoding = TextEncoding::Bytes);
  ~WordWrap() override;

 protected:
  bool deliver(const char* data, std::size_t size) override;
  bool flushBelow() override;

 private:
  void followWidth();
  // Columns the bytes of word_ from `start` take.
  std::size_t columnsOf(std::size_t start) const;
  // Where the word's part from `start` that fits in `room` columns ends.
  std::size_t fitting(std::size_t start, std::size_t room) const;
  void take(char byte);
  void placeWord();
  enum class SpacesLeft { Dropped, Kept };
  void placeSpaces(SpacesLeft left);
  bool pass();

  std::function<int()> widthOf_;
  TextEncoding encoding_;
  std::size_t width_ = 0;
  std::size_t column_ = 0;  // columns already written on the screen line
  std::size_t spaces_ = 0;  // spaces waiting to be written
  std::string word_;        // the word being collected
  std::string wrapped_;     // what goes below
};
