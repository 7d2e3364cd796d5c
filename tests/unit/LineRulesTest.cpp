// The rules every line is read under: a stream's lines, the prompt laid out
// for the window, and the cut of a long line. (The end of input, which is
// for good, is the loop's that plays the game: NativeGameTest,
// PlaythroughTest.)
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "DescriptorOutput.h"
#include "GameFakes.h"
#include "LineSource.h"
#include "PromptLayout.h"
#include "StreamInput.h"
#include "TypedLine.h"

using namespace std::string_literals;
using Lines = std::vector<std::string>;

namespace {

// Every line `source` reads, each after drawing `rows`, until it first
// says the input has ended.
Lines linesRead(StreamInput& source, std::string_view rows = "") {
  // The loop ends at the first read that returns false. Whatever that read leaves in `line` is not
  // added, and the source can still be read again afterwards.
  Lines read;
  for (TypedLine line; source.read(line, rows, {});)
    read.push_back(line.take());
  return read;
}

// Every line a StreamInput reads from `typed`, its pause handing it
// `typedAhead`.
Lines linesRead(const std::string& typed, bool crlfLineEnds,
                std::string (*typedAhead)() = nullptr) {
  // Declared before the source, so the replaced streams are in place when it is made and outlive
  // it.
  StandardStreams streams(typed);
  StreamInput source({.pause = typedAhead, .crlfLineEnds = crlfLineEnds});
  // Runs before the first read, so that text typed ahead is already waiting there. It is also
  // called when `typedAhead` is null.
  source.pause();
  return linesRead(source);
}

}  // namespace

TEST(StreamInputTest, ReadsWholeLinesAndEndsAtTheEndOfInput) {
  // The s suffix makes a std::string of the full length; as a plain literal the text would end at
  // the NUL byte in the middle.
  StandardStreams streams(" two  words \r\n\0nul\n\xff"s);
  StreamInput source;
  // Blanks, the NUL, the byte 0xff and the carriage return come through unchanged: by default only
  // the line feed is taken off.
  EXPECT_EQ(linesRead(source, "ask: "),
            (Lines{" two  words \r", "\0nul"s, "\xff"}))
      << "a last line without line end counts";
  TypedLine line;
  EXPECT_FALSE(source.read(line, "ask: ", {})) << "the end is for good";
  EXPECT_EQ(line.take(), "");
  // Three lines, the read that found the end and the extra read above make five prompts.
  EXPECT_EQ(streams.takeOutput(), "ask: ask: ask: ask: ask: ")
      << "every read draws its rows, also at end of input";
}

TEST(StreamInputTest, LinesTypedDuringThePauseComeFirst) {
  StandardStreams streams("ok\nquit\n");
  // Typed after the pause's key: a whole line, then half of one.
  StreamInput source({.pause = [] { return std::string("show\nlo"); }});
  source.pause();
  // "lo" from the pause and "ok" from the stream join into one line, because half a line typed
  // ahead waits for its line end.
  EXPECT_EQ(linesRead(source), (Lines{"show", "look", "quit"}));
}

TEST(StreamInputTest, WindowsLineEndsLoseTheirReturnWhereTheyAreTheRule) {
  // One byte short of the limit. With x + "\r\r\n" the first return fills the last place and is
  // kept; the second belongs to the line end and is dropped, although the line was full when it
  // came.
  const std::string x(kLongestLine - 1, 'x');
  const struct {
    const char* what;
    std::string typed;
    bool crlfLineEnds;
    Lines lines;
  } cases[] = {
      {"elsewhere, a line as it comes",
       "quit\r\nlook\r\n",
       false,
       {"quit\r", "look\r"}},
      {"CR LF", "quit\r\nlook\r\n", true, {"quit", "look"}},
      {"LF alone", "look\n\nquit", true, {"look", "", "quit"}},
      {"a CR not before LF stays", "a\rb\r\r\n\r\r\n", true, {"a\rb\r", "\r"}},
      {"a CR at the end of input stays", "look\r", true, {"look\r"}},
      {"only the CR that ends the line", "\r\n\r\n", true, {"", ""}},
      {"a CR at the limit", x + "\r\r\nlook\r\n", true, {x + "\r", "look"}},
      {"no end of input at Ctrl-Z", "a\x1a\r\nb\r\n", true, {"a\x1a", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(linesRead(c.typed, c.crlfLineEnds), c.lines) << c.what;
  }
  // The text typed ahead ends in a return whose line feed is the first byte of the stream. The
  // pair must still count as one line end, giving "lo" and not "lo\r".
  EXPECT_EQ(
      linesRead("\nquit\r\n", true, [] { return std::string("show\r\nlo\r"); }),
      (Lines{"show", "lo", "quit"}))
      << "lines typed ahead during the pause end the same way";
}

TEST(StreamInputTest, KeepsOnlyTheStartOfAnOverlongLine) {
  // Far longer than any line that is kept. The rest must be read and thrown away, or it would turn
  // up as further lines before "look".
  const std::string endless(10'000'000, 'x');
  StandardStreams streams(endless + "\nlook\n" + endless);
  StreamInput source;
  const std::string kept(kLongestLine, 'x');
  EXPECT_EQ(linesRead(source), (Lines{kept, "look", kept}))
      << "an unfinished last line still counts";
}

TEST(StreamInputTest, ReadsNothingWhenItsPromptCannotBeShown) {
  StandardStreams streams("look\nquit\n");
  StreamInput source;
  TypedLine line;
  {
    // No open file has the descriptor -1, so writing the prompt fails.
    DescriptorOutput broken(std::cout, -1);
    EXPECT_FALSE(source.read(line, "ask: ", {}));
  }
  // A stream that has failed refuses further output until its state is cleared, and the reads
  // below draw on it again.
  std::cout.clear();
  EXPECT_EQ(line.take(), "");
  // Both lines are still there, so a read must show its prompt before it takes input.
  EXPECT_EQ(linesRead(source), (Lines{"look", "quit"}))
      << "nobody saw the prompt: no line was taken for it";
}

TEST(PromptLayoutTest, RowsBreakAtSpacesAndLeaveTheLastColumnFree) {
  const std::string_view command = "please enter a command: ";
  const std::string_view pickUp = "What Item would you like to pick Up: ";
  // A row must be shorter than the width. `command` has 24 characters, the last a space: at 25 it
  // fits, at 24 it fits only without that space, so a line end replaces it. `pickUp` is still 36
  // long without its space, too long for 36 columns, so there "Up: " moves down instead.
  const struct {
    std::string_view line;
    std::size_t width;
    std::string_view rows;
  } cases[] = {
      {command, 80, command},  // fits: all of it
      {command, 25, command},  // one column left for the cursor
      {command, 24, "please enter a command:\n"},  // typing starts below
      {command, 20, "please enter a\ncommand: "},
      {command, 10, "please\nenter a\ncommand: "},
      {pickUp, 36, "What Item would you like to pick\nUp: "},
      {pickUp, 24, "What Item would you\nlike to pick Up: "},
      {command, 0, command},  // width unknown: one row
      {"unbreakable words", 5, "unbreakable\nwords"},
      {"a longer word", 5, "a\nlonger\nword"},
  };
  for (const auto& c : cases) {
    const PromptLayout layout = layOutPrompt(c.line, c.width);
    EXPECT_EQ(layout.rows(), c.rows) << c.line << " at " << c.width;
    EXPECT_EQ(layout.lead, "");
    for (std::string_view row = layout.rows(); !row.empty();) {
      // The last row may have no line end; find() then gives npos, and min cuts that to the row's
      // length.
      const auto end = std::min(row.find('\n'), row.size());
      // A row without a space is a single word that cannot be broken, so it may be wider than the
      // window. Width 0 means unknown and sets no limit.
      if (c.width != 0 && row.substr(0, end).find(' ') != std::string::npos) {
        EXPECT_LT(end, c.width) << c.line << " at " << c.width;
      }
      // Without a final line end, end + 1 is one more than what is left, and remove_prefix must
      // not be given more than the size.
      row.remove_prefix(std::min(end + 1, row.size()));
    }
  }
  // The line end in front goes into `lead` and not into the rows. "What is Your" is 12 long, which
  // is not below 12, so "Your" gets a row of its own, and so does "Answer: " for the same reason.
  const PromptLayout layout = layOutPrompt("\nWhat is Your Answer: ", 12);
  EXPECT_EQ(layout.lead, "\n");
  EXPECT_EQ(layout.rows(), "What is\nYour\nAnswer: ");
}

TEST(PromptLayoutTest, KeyPromptsBreakAtWholeWordsAndKeepTheirDotsTogether) {
  const std::string_view close = "Press any key to close . . . ";
  // The three dots count as one word. kPausePrompt has 32 characters: 33 columns hold it, 32 hold
  // it without its last space, and at 31 the dots move down together. At width 5 the dots are as
  // wide as the window and still stay in one piece.
  const struct {
    std::string_view prompt;
    std::size_t width;
    std::string_view rows;
  } cases[] = {
      {kPausePrompt, 80, kPausePrompt},
      {kPausePrompt, 33, kPausePrompt},
      {kPausePrompt, 32, "Press any key to continue . . .\n"},
      {kPausePrompt, 31, "Press any key to continue\n. . . "},
      {kPausePrompt, 30, "Press any key to continue\n. . . "},
      {kPausePrompt, 29, "Press any key to continue\n. . . "},
      {kPausePrompt, 20, "Press any key to\ncontinue . . . "},
      {kPausePrompt, 14, "Press any key\nto continue\n. . . "},
      {kPausePrompt, 5, "Press\nany\nkey\nto\ncontinue\n. . .\n"},
      {kPausePrompt, 0, kPausePrompt},
      {close, 30, close},
      {close, 29, "Press any key to close . . .\n"},
      {close, 28, "Press any key to close\n. . . "},
      {close, 20, "Press any key to\nclose . . . "},
      {close, 12, "Press any\nkey to\nclose . . .\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(layOutKeyPrompt(c.prompt, c.width), c.rows)
        << c.prompt << "at " << c.width;
  }
}

TEST(TypedLineTest, KeepsAtMostTheLimitCutWhereACharacterEnds) {
  // Leaves room for exactly one more byte; substr(1) and substr(2) below leave room for two and
  // three.
  const std::string x(kLongestLine - 1, 'x');
  // In UTF-8 a character that does not fit whole is left out whole: \xc3\xa9 needs two bytes where
  // one is free, so x alone stays, while Bytes keeps the \xc3. \xa9 on its own starts no
  // character, so it is cut like a plain byte.
  const struct {
    const char* what;
    TextEncoding encoding;
    std::string typed;
    std::string kept;
  } cases[] = {
      {"a short line", TextEncoding::Utf8, "caf\xc3\xa9", "caf\xc3\xa9"},
      {"exactly the limit", TextEncoding::Utf8, x + "y", x + "y"},
      {"a letter of two bytes across the limit", TextEncoding::Utf8,
       x + "\xc3\xa9z", x},
      {"the same as bytes", TextEncoding::Bytes, x + "\xc3\xa9z", x + "\xc3"},
      {"a letter that ends at the limit", TextEncoding::Utf8,
       x.substr(1) + "\xc3\xa9z", x.substr(1) + "\xc3\xa9"},
      {"three bytes across it", TextEncoding::Utf8,
       x.substr(1) + "\xe2\x80\x99z", x.substr(1)},
      {"four bytes across it", TextEncoding::Utf8,
       x.substr(2) + "\xf0\x9f\x90\x89", x.substr(2)},
      {"invalid bytes within the limit stay", TextEncoding::Utf8, "\xff\xc3",
       "\xff\xc3"},
      {"invalid bytes at the limit stay", TextEncoding::Utf8, x + "\xa9\xa9",
       x + "\xa9"},
  };
  for (const auto& c : cases) {
    TypedLine line(c.encoding);
    line.append(c.typed);
    EXPECT_EQ(line.take(), c.kept) << c.what;
  }
  TypedLine byteByByte(TextEncoding::Utf8);
  // Here \xc3 still fits when it arrives, and only the next byte shows that the letter does not.
  // The byte already stored must therefore be taken back.
  for (char byte : x + "\xc3\xa9") byteByByte.append(byte);
  EXPECT_EQ(byteByByte.take(), x) << "the same, a byte at a time";
}
