#include "WordWrap.h"

#include <algorithm>
#include <utility>

#include "Utf8.h"

WordWrap::WordWrap(std::ostream& stream, std::function<int()> width,
                   TextEncoding encoding)
    : OutputLayer(stream), widthOf_(std::move(width)), encoding_(encoding) {}

WordWrap::~WordWrap() { sync(); }

bool WordWrap::deliver(const char* data, std::size_t size) {
  followWidth();
  for (std::size_t i = 0; i < size; ++i) take(data[i]);
  return pass();
}

bool WordWrap::flushBelow() {
  followWidth();
  placeWord();
  placeSpaces(SpacesLeft::Kept);
  return pass() && below()->pubsync() == 0;
}

// The window's width now: text is wrapped to the width at its delivery.
void WordWrap::followWidth() {
  const int width = widthOf_();
  width_ = width > 0 ? static_cast<std::size_t>(width) : 0;
}

std::size_t WordWrap::columnsOf(std::size_t start) const {
  if (encoding_ == TextEncoding::Bytes) return word_.size() - start;
  return static_cast<std::size_t>(
      std::count_if(word_.begin() + static_cast<std::ptrdiff_t>(start),
                    word_.end(), [](char c) { return !continuesUtf8(c); }));
}

std::size_t WordWrap::fitting(std::size_t start, std::size_t room) const {
  if (encoding_ == TextEncoding::Bytes) return start + room;
  std::size_t end = start;
  for (std::size_t columns = 0; end < word_.size(); ++end) {
    if (!continuesUtf8(word_[end]) && columns++ == room) break;
  }
  return end;
}

void WordWrap::take(char byte) {
  // A line end, or a carriage return that starts the row again.
  if (byte == '\n' || byte == '\r') {
    placeWord();
    placeSpaces(SpacesLeft::Dropped);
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
// two do not fit on this one: the break takes the spaces' place (at the
// start of a row, after what fits of them).
void WordWrap::placeWord() {
  if (word_.empty()) return;
  if (width_ != 0 && column_ + spaces_ + columnsOf(0) > width_) {
    if (column_ == 0) placeSpaces(SpacesLeft::Dropped);
    if (column_ > 0) wrapped_ += '\n';
    column_ = 0;
    spaces_ = 0;
  }
  wrapped_.append(spaces_, ' ');
  column_ += spaces_;
  spaces_ = 0;
  std::size_t start = 0;
  while (width_ != 0 && column_ + columnsOf(start) > width_) {
    const std::size_t room = column_ < width_ ? width_ - column_ : 0;
    const std::size_t end = fitting(start, room);
    wrapped_.append(word_, start, end - start);
    wrapped_ += '\n';
    start = end;
    column_ = 0;
  }
  column_ += columnsOf(start);
  wrapped_.append(word_, start);
  word_.clear();
}

// Spaces are written while they fit on the row; past the edge of the window
// they would only start a blank row. The rest are dropped, or kept where a
// flush comes before the next word, which they still part from the last.
void WordWrap::placeSpaces(SpacesLeft left) {
  const std::size_t room = column_ < width_ ? width_ - column_ : 0;
  const std::size_t fit = width_ == 0 ? spaces_ : std::min(spaces_, room);
  wrapped_.append(fit, ' ');
  column_ += fit;
  spaces_ = left == SpacesLeft::Kept ? spaces_ - fit : 0;
}

bool WordWrap::pass() {
  const auto length = static_cast<std::streamsize>(wrapped_.size());
  const bool passed =
      length == 0 || below()->sputn(wrapped_.data(), length) == length;
  wrapped_.clear();
  return passed;
}
