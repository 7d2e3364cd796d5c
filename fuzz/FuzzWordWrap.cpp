// Fuzzes word wrap: text written in pieces, each piece flushed at a width of
// the input's choosing (the window may change between flushes). The output
// is checked against the text, piece by piece:
// - no byte lands beyond the width in force when it was written;
// - the words and their order are unchanged: only spaces and line breaks
//   change, and two words never run together;
// - the text's own line ends and carriage returns stay, and a carriage
//   return starts its row again;
// - a break falls only where the next word does not fit (never one that
//   leaves an empty row), and it replaces the spaces where it falls;
// - a word that fits on a row is never split (unless a flush came inside
//   it), and spaces are dropped only where they would not fit (at a flush,
//   those that do not fit wait for the next word);
// - a width of 0 (or less) changes nothing.
#include <FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Property.h"
#include "WordWrap.h"

namespace {

// Text written, then flushed, while the window is `width` columns wide.
struct Piece {
  int width;
  std::string text;
};

std::string describe(const std::vector<Piece>& pieces) {
  std::string text;
  for (const Piece& piece : pieces) {
    text +=
        quoted(piece.text) + " at width " + std::to_string(piece.width) + "; ";
  }
  return text;
}

// What wrapping tells apart: spaces, line ends, carriage returns and all
// other bytes, which are drawn from a few kinds.
char textByte(std::uint8_t byte) {
  static constexpr char kBytes[] =
      "     \n\r\t\x92\0abcdefghijklmnopqrstuvwxyz-.,!?ABCDEFGHIJK";
  return kBytes[byte % (sizeof kBytes - 1)];
}

std::vector<Piece> piecesFrom(FuzzedDataProvider& data) {
  std::vector<Piece> pieces;
  while (data.remaining_bytes() > 0 && pieces.size() < 16) {
    const int width = data.ConsumeIntegralInRange<int>(-1, 40);
    // Now and then a long piece, past what an output layer holds at once.
    const int copies = data.ConsumeBool() ? 400 : 1;
    const std::string raw = data.ConsumeRandomLengthString(48);
    std::string text;
    for (int i = 0; i < copies; ++i) {
      for (const char c : raw) text += textByte(static_cast<std::uint8_t>(c));
    }
    pieces.push_back({width, std::move(text)});
  }
  return pieces;
}

bool isSeparator(char c) { return c == ' ' || c == '\n' || c == '\r'; }

// Walks the text and the output together, piece by piece, and checks each
// output byte against the text it came from.
class WrapChecker {
 public:
  explicit WrapChecker(const std::vector<Piece>& pieces) : pieces_(pieces) {}

  void check(const Piece& piece, std::string_view output) {
    width_ = static_cast<std::size_t>(std::max(0, piece.width));
    text_ = piece.text;
    output_ = output;
    shownBefore_ = shown_.size();
    shown_ += output;
    out_ = 0;
    // A word the last flush came inside goes on here.
    wordAtFlush_ = inWord_;
    if (inWord_) wordLength_ = wordLengthFrom(0);
    for (std::size_t i = 0; i < text_.size(); ++i) take(i);
    placeSpaces(true);
    require(out_ == output_.size(), "nothing is written but the text");
  }

 private:
  void take(std::size_t i) {
    const char c = text_[i];
    if (c == ' ') {
      ++spaces_;
      inWord_ = false;
      separated_ = true;
    } else if (c == '\n' || c == '\r') {
      placeSpaces(false);
      require(next() == c, "the text's own line ends stay");
      column_ = 0;
      rowEndsInWord_ = false;
      inWord_ = false;
      separated_ = true;
    } else {
      if (!inWord_) startWord(i);
      placeWordByte(c, i);
      inWord_ = true;
    }
  }

  // The word's bytes from `i` on, up to a separator or the flush.
  std::size_t wordLengthFrom(std::size_t i) const {
    std::size_t length = 0;
    while (i + length < text_.size() && !isSeparator(text_[i + length])) {
      ++length;
    }
    return length;
  }

  // Before a word: its spaces, or a break in their place (after what fits
  // of them on a row that holds nothing else).
  void startWord(std::size_t i) {
    wordLength_ = wordLengthFrom(i);
    const std::size_t written = countSpaces();
    require(written <= spaces_, "spaces only where the text has them");
    const bool breaks =
        out_ + written < output_.size() && output_[out_ + written] == '\n';
    if (breaks) {
      require(width_ != 0 && column_ + spaces_ + wordLength_ > width_,
              "a break falls only where the next word does not fit");
      require(written == 0 || column_ == 0,
              "a break replaces the spaces where it falls");
    } else {
      require(written == spaces_, "the spaces between words stay");
      require(!(separated_ && written == 0 && rowEndsInWord_),
              "two words never run together");
    }
    writeSpaces(written);
    if (breaks) {
      require(column_ > 0, "no break leaves an empty row");
      ++out_;
      newRow();
      require(countSpaces() == 0, "a break replaces the spaces where it falls");
    }
    spaces_ = 0;
    separated_ = false;
  }

  // A byte of a word, after a break where the word is split.
  void placeWordByte(char c, std::size_t i) {
    if (peek() == '\n') {
      require(column_ > 0, "no break leaves an empty row");
      if (wordAtFlush_ && i == 0) {
        require(width_ != 0 && column_ + wordLength_ > width_,
                "a break falls only where the next word does not fit");
      } else {
        require(width_ != 0 && column_ >= width_,
                "a word is split only at the edge of the window");
        require(wordLength_ > width_,
                "a word that fits on a row is never split");
      }
      ++out_;
      newRow();
    }
    require(next() == c, "the words and their order are unchanged");
    writeByte();
    rowEndsInWord_ = true;
    wordAtFlush_ = false;
  }

  // Spaces before a line end or a flush: written while they fit. Before a
  // line end the rest are dropped; at a flush they wait for the next word,
  // which they keep apart from the last.
  void placeSpaces(bool atFlush) {
    const std::size_t written = countSpaces();
    require(written <= spaces_, "spaces only where the text has them");
    const bool fit = width_ == 0 || column_ + spaces_ <= width_;
    require(!fit || written == spaces_, "spaces that fit are written");
    writeSpaces(written);
    spaces_ = atFlush ? spaces_ - written : 0;
  }

  std::size_t countSpaces() const {
    std::size_t count = 0;
    while (out_ + count < output_.size() && output_[out_ + count] == ' ') {
      ++count;
    }
    return count;
  }

  void writeSpaces(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      ++out_;
      writeByte();
    }
    if (count > 0) rowEndsInWord_ = false;
  }

  // The byte just taken from the output lands at the next column.
  void writeByte() {
    ++column_;
    require(width_ == 0 || column_ <= width_,
            "no row is wider than the window");
  }

  void newRow() {
    column_ = 0;
    rowEndsInWord_ = false;
  }

  char peek() const { return out_ < output_.size() ? output_[out_] : '\0'; }

  char next() {
    if (out_ == output_.size()) return '\0';
    return output_[out_++];
  }

  void require(bool holds, std::string_view property) const {
    checkProperty(holds, property, [&] {
      return describe(pieces_) + "output " + quoted(shown_) +
             ", wrong from byte " + std::to_string(shownBefore_ + out_);
    });
  }

  const std::vector<Piece>& pieces_;
  std::size_t width_ = 0;
  std::string_view text_;
  std::string_view output_;  // of the piece being checked
  std::string shown_;        // of all pieces so far
  std::size_t shownBefore_ = 0;
  std::size_t out_ = 0;
  std::size_t column_ = 0;
  std::size_t spaces_ = 0;  // spaces of the text not yet matched
  bool inWord_ = false;     // the text's last byte belongs to a word
  bool separated_ = false;  // the text separated the last word from the next
  bool rowEndsInWord_ = false;
  bool wordAtFlush_ = false;    // a flush came inside the word being written
  std::size_t wordLength_ = 0;  // of the word being written, in this piece
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::vector<Piece> pieces = piecesFrom(provider);
  std::stringbuf screen;
  std::ostream out(&screen);
  int width = 0;
  WrapChecker checker(pieces);
  {
    WordWrap wrap(out, [&] { return width; });
    for (const Piece& piece : pieces) {
      width = piece.width;
      out << piece.text << std::flush;
      checker.check(piece, screen.str());
      screen.str("");
    }
  }
  checkProperty(screen.str().empty(), "a flush shows all that was written",
                [&] { return describe(pieces); });
  return 0;
}
