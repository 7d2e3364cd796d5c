#include "WordWrap.h"

#include <utility>

WordWrap::WordWrap(std::ostream& stream, std::function<int()> width)
    : OutputLayer(stream), widthOf_(std::move(width)) {}

WordWrap::~WordWrap() { sync(); }

bool WordWrap::deliver(const char* data, std::size_t size) {
  const int width = widthOf_();
  width_ = width > 0 ? static_cast<std::size_t>(width) : 0;
  for (std::size_t i = 0; i < size; ++i) take(data[i]);
  return pass();
}

bool WordWrap::flushBelow() {
  placeWord();
  // Spaces that fit are shown now (a prompt's own space); those that do not
  // wait, to keep the next word apart from this one.
  if (width_ == 0 || column_ + spaces_ <= width_) placeSpaces();
  return pass() && below()->pubsync() == 0;
}

void WordWrap::take(char byte) {
  // A line end, or a carriage return that starts the row again.
  if (byte == '\n' || byte == '\r') {
    placeWord();
    placeSpaces();
    wrapped_ += byte;
    column_ = 0;
  } else if (byte == ' ') {
    placeWord();
    ++spaces_;
  } else {
    word_ += byte;
  }
}

// Writes the word after the spaces before it, or on the next line when the
// two do not fit on this one: the break takes the spaces' place, and at the
// start of a row, where there is nothing to break from, they go alone.
void WordWrap::placeWord() {
  if (word_.empty()) return;
  if (width_ != 0 && column_ + spaces_ + word_.size() > width_) {
    if (column_ > 0) wrapped_ += '\n';
    column_ = 0;
    spaces_ = 0;
  }
  wrapped_.append(spaces_, ' ');
  column_ += spaces_;
  spaces_ = 0;
  std::size_t start = 0;
  while (width_ != 0 && column_ + (word_.size() - start) > width_) {
    const std::size_t room = column_ < width_ ? width_ - column_ : 0;
    wrapped_.append(word_, start, room);
    wrapped_ += '\n';
    start += room;
    column_ = 0;
  }
  wrapped_.append(word_, start);
  column_ += word_.size() - start;
  word_.clear();
}

// Spaces at the end of a line are written while they fit; past the edge of
// the window they would only start a blank line.
void WordWrap::placeSpaces() {
  const std::size_t fit =
      width_ == 0 || column_ + spaces_ <= width_ ? spaces_ : 0;
  wrapped_.append(fit, ' ');
  column_ += fit;
  spaces_ = 0;
}

bool WordWrap::pass() {
  const auto length = static_cast<std::streamsize>(wrapped_.size());
  const bool passed =
      length == 0 || below()->sputn(wrapped_.data(), length) == length;
  wrapped_.clear();
  return passed;
}
