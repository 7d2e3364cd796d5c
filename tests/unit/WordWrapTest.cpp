// Word wrap at the edge of a terminal window.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "WordWrap.h"

namespace {

// What `text` looks like wrapped to `width`, written in one go and flushed.
std::string wrapped(const std::string& text, int width) {
  std::ostringstream target;
  {
    WordWrap wrap(target, [width] { return width; });
    target << text << std::flush;
  }
  return target.str();
}

}  // namespace

TEST(WordWrapTest, BreaksAtSpacesAndKeepsEveryWordWhole) {
  const struct {
    const char* text;
    int width;
    const char* shown;
  } cases[] = {
      {"one two three", 0, "one two three"},  // width unknown: as it is
      {"one two three", 13, "one two three"},
      {"one two three", 12, "one two\nthree"},
      {"one two three", 7, "one two\nthree"},
      {"one  two", 6, "one\ntwo"},  // the break takes the spaces' place
      {"a\nb c\n", 3, "a\nb c\n"},  // the text's own breaks stay
      {"\n\nroom\n", 4, "\n\nroom\n"},
      {"abcdefghij", 4, "abcd\nefgh\nij"},  // a word longer than a line
      {"ab cdefghij", 4, "ab\ncdef\nghij"},
      {"abcdefghij x", 4, "abcd\nefgh\nij x"},  // the row goes on after it
      {"It\x92s here", 4, "It\x92s\nhere"},     // one byte, one column
      {"one two\rthree", 7, "one two\rthree"},  // back to the row's start
      {"  H", 1, " \nH"},   // spaces that leave a row's first word no
      {" ab", 2, " \nab"},  // room: what fits, then a break, rather than
      {"  ab", 4, "  ab"},  // the word split; while they fit, they stay
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrapped(c.text, c.width), c.shown)
        << '"' << c.text << "\" at " << c.width;
  }
}

TEST(WordWrapTest, SpacesAtALineEndStayWhileTheyFit) {
  EXPECT_EQ(wrapped("Welcome Adventurer!! \n", 21), "Welcome Adventurer!! \n");
  EXPECT_EQ(wrapped("Welcome Adventurer!! \n", 20), "Welcome Adventurer!!\n");
  EXPECT_EQ(wrapped("\nplease enter a command: ", 60),
            "\nplease enter a command: ")
      << "a flush shows the prompt with its space";
}

TEST(WordWrapTest, CountsColumnsAcrossFlushesAndFollowsTheWidth) {
  std::ostringstream target;
  int width = 10;
  {
    WordWrap wrap(target, [&width] { return width; });
    target << "prompt: " << std::flush;
    EXPECT_EQ(target.str(), "prompt: ");
    target << "answer\n" << std::flush;  // 8 + 6 columns do not fit in 10
    width = 16;                          // the window has been resized
    target << "a line of twenty one" << std::flush;
  }
  EXPECT_EQ(target.str(), "prompt: \nanswer\na line of twenty\none");
}

TEST(WordWrapTest, SpacesThatDidNotFitAtAFlushStillKeepTheWordsApart) {
  std::ostringstream target;
  int width = 3;
  {
    WordWrap wrap(target, [&width] { return width; });
    target << "ab  " << std::flush << "c" << std::flush;
    EXPECT_EQ(target.str(), "ab \nc") << "what fits, then a break";
    target.str("");
    target << "\nabc  " << std::flush;  // a full row: no space fits
    width = 13;                         // and then the window widens
    target << "d" << std::flush;
  }
  EXPECT_EQ(target.str(), "\nabc  d");
}
