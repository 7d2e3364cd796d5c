// The line as the Windows edition edits it on a console: the keys that move
// and erase, Tab anywhere in the line, the limit, Ctrl-Z, and the history
// that Up and Down walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EarlierLines.h"
#include "EditedLine.h"
#include "LineHistory.h"
#include "LineRequest.h"
#include "TypedLine.h"

namespace {

// The line with the cursor shown as '|'.
std::string withCursor(const EditedLine& line) {
  // The marker goes into a copy, so looking at the line never changes it. A cursor at the end
  // equals the text's size, where insert still works and appends.
  std::string text = line.text();
  return text.insert(line.cursor(), "|");
}

// The cursor ends up behind the inserted text, so a test that needs it elsewhere has to move it
// first.
EditedLine typed(const std::string& text) {
  EditedLine line;
  line.insert(text);
  return line;
}

// Both names that are the start of a longer one are here on purpose: "pick" and "show" are
// complete commands and still leave two choices. This list stands before the request built from it
// because objects in one file are initialised in the order they are written.
const std::vector<std::string_view> kCommands = {"pick up", "pick",
                                                 "show inventory", "show"};
const LineRequest kCommandPrompt{.prompt = "",
                                 .asked = Asked::Command,
                                 .choices = kCommands,
                                 .letterCase = LetterCase::Ignored};

}  // namespace

TEST(EditedLineTest, KeysThatMoveAndErase) {
  // The cursor starts at 13, and the word steps take it to 8, 5 and 0, where the fourth changes
  // nothing.
  EditedLine line = typed("pick up torch");
  line.wordLeft();
  EXPECT_EQ(withCursor(line), "pick up |torch");
  line.wordLeft();
  line.wordLeft();
  line.wordLeft();
  EXPECT_EQ(withCursor(line), "|pick up torch") << "at the start it stays";
  // A step right passes the word and the space behind it, from 0 to 5, to land on the next word's
  // first letter.
  line.wordRight();
  EXPECT_EQ(withCursor(line), "pick |up torch");
  // From "pick |up torch" the first call takes the space before the cursor and the second the "u"
  // after it.
  line.eraseBefore();
  line.eraseAfter();
  EXPECT_EQ(withCursor(line), "pick|p torch");
  line.left();
  line.insert("x");
  line.end();
  // At the end of the line a step right does nothing, so the "!" still goes last.
  line.right();
  line.insert("!");
  EXPECT_EQ(withCursor(line), "picxkp torch!|");
  line.home();
  line.eraseBefore();
  line.left();
  EXPECT_EQ(withCursor(line), "|picxkp torch!") << "nothing before the start";
  line.clear();
  EXPECT_EQ(withCursor(line), "|");
}

// Completion puts in as much as the fitting choices have in common and returns those choices. "sh"
// fits "show inventory" and "show", so it grows to "show" and returns two, while the text after
// the cursor stays. "SHOW I" fits one choice and takes on that choice's own lower case. With
// nothing typed all four fit but share no first letter, so the line stays empty.
TEST(EditedLineTest, TabCompletesWhatStandsBeforeTheCursor) {
  const struct {
    const char* before;
    const char* after;
    const char* completed;  // with the cursor as '|'
    std::size_t choices;
  } cases[] = {
      {"sh", " inventory", "show| inventory", 2},
      {"SHOW I", "", "show inventory|", 1},
      {"p", "", "pick|", 2},
      {"pick", "", "pick|", 2},  // nothing to add: the player chooses
      {"x", "yz", "x|yz", 0},    // nothing fits: nothing changes
      {"", "", "|", 4},
  };
  for (const auto& c : cases) {
    EditedLine line = typed(std::string(c.before) + c.after);
    // typed leaves the cursor at the end of both parts, so it is walked from the start to the
    // place where they meet.
    line.home();
    for (std::size_t i = 0; i < std::string_view(c.before).size(); ++i) {
      line.right();
    }
    EXPECT_EQ(line.complete(kCommandPrompt).size(), c.choices) << c.before;
    EXPECT_EQ(withCursor(line), c.completed) << c.before;
  }
  EditedLine answer = typed("ec");
  EXPECT_TRUE(answer.complete({.prompt = "\nWhat is Your Answer: "}).empty());
  EXPECT_EQ(withCursor(answer), "ec|") << "a riddle completes nothing";
}

TEST(EditedLineTest, KeepsAtMostTheLongestLine) {
  // One byte of room is left: "a" takes it, "b" is dropped, and no "x" is pushed out at the far
  // end. The cursor moves on only by what went in.
  EditedLine line = typed(std::string(kLongestLine - 1, 'x'));
  line.home();
  line.insert("ab");
  EXPECT_EQ(line.text().size(), kLongestLine);
  EXPECT_EQ(withCursor(line).substr(0, 3), "a|x") << "what did not fit";
}

// One byte can take two columns here: after Ctrl-Z the cursor in the text is 1 but the shown
// cursor is 2. The byte 0x92 shows as a single character, so stepping left over it comes back to
// column 2.
TEST(EditedLineTest, CtrlZShowsAsTheConsoleShowsItAndEndsInputFirst) {
  EditedLine line = typed("\x1a");
  EXPECT_TRUE(line.endsInput());
  EXPECT_EQ(line.shown(), L"^Z");
  EXPECT_EQ(line.shownCursor(), 2u);
  line.insert("\x92");
  line.left();
  EXPECT_EQ(line.shown(), L"^Z\u2019");
  EXPECT_EQ(line.shownCursor(), 2u);
  EditedLine late = typed("look\x1a");
  EXPECT_FALSE(late.endsInput()) << "only at the start of the line";
}

TEST(LineHistoryTest, UpAndDownWalkTheLinesAndComeBack) {
  LineHistory history;
  // Three lines are kept: the empty one is not stored, so the second "look" directly follows the
  // first and is dropped as a repeat.
  for (const char* line : {"look", "", "look", "pick up", "show"}) {
    history.remember(line);
  }
  EditedLine line = typed("half");
  std::vector<std::string> seen;
  for (int up = 0; up < 4; ++up) {
    line.older(history);
    seen.push_back(line.text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "pick up", "look", "look"}))
      << "none empty, none twice in a row; the oldest stays";
  EXPECT_EQ(withCursor(line), "look|");
  // The first step up put "half" aside. Two steps down reach "show", the third brings "half" back,
  // and the fourth has nowhere to go.
  seen.clear();
  for (int down = 0; down < 4; ++down) {
    line.newer(history);
    seen.push_back(line.text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"pick up", "show", "half", "half"}))
      << "past the newest, the line that was being typed";
  history.startWalk();
  EditedLine next;
  next.newer(history);
  EXPECT_EQ(next.text(), "") << "nothing newer before a walk";
}

TEST(LineHistoryTest, KeepsTheLatestAsManyAsEveryEdition) {
  LineHistory history;
  // With 100 lines too many, "0" to "99" are pushed out. The walk up takes more steps than there
  // are lines kept, so it surely ends on the oldest.
  const std::size_t entered = kMostRecalled + 100;
  for (std::size_t i = 0; i < entered; ++i) {
    history.remember(std::to_string(i));
  }
  EditedLine line;
  for (std::size_t up = 0; up < entered; ++up) line.older(history);
  EXPECT_EQ(line.text(), "100") << "the oldest kept";
  line.newer(history);
  EXPECT_EQ(line.text(), "101");
}
