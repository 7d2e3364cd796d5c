// The rules every line source reads under: the prompt laid out for the
// window, the cut of a long line, and the end of input, which is for good.
#include <gtest/gtest.h>

#include <deque>
#include <iostream>
#include <string>
#include <vector>

#include "DescriptorOutput.h"
#include "GameSeams.h"
#include "LineSource.h"
#include "PlayerInput.h"
#include "PromptLayout.h"
#include "RedirectStreams.h"
#include "ScriptedDice.h"
#include "StreamInput.h"
#include "TestSeams.h"
#include "TypedLine.h"

using namespace std::string_literals;

TEST(ReadLineTest, ReadsWholeLinesAndIsEmptyAtEndOfInput) {
  TestSeams seams(" two  words \r\n\0nul\n\xff"s);
  const LineRequest request{.prompt = "\nask: "};
  EXPECT_EQ(readLine(request), " two  words \r");
  EXPECT_EQ(readLine(request), "\0nul"s);
  EXPECT_EQ(readLine(request), "\xff") << "a last line without line end counts";
  std::string line = "stale";
  EXPECT_FALSE(readLine(line, request));
  EXPECT_EQ(line, "");
  EXPECT_EQ(readLine(request), "");
  EXPECT_EQ(seams.takeOutput(), "\nask: \nask: \nask: \nask: \nask: ")
      << "every read shows its prompt, also at end of input";
}

TEST(ReadLineTest, LinesTypedDuringThePauseComeFirst) {
  RedirectStreams streams("ok\nquit\n");
  // Typed after the pause's key: a whole line, then half of one.
  StreamInput lines({.pause = [] { return std::string("show\nlo"); }});
  PlayerInput input(lines);
  input.pause();
  std::string line;
  for (const char* expected : {"show", "look", "quit"}) {
    EXPECT_TRUE(input.readLine(line, {}));
    EXPECT_EQ(line, expected);
  }
  EXPECT_FALSE(input.readLine(line, {}));
}

namespace {

// Every line a StreamInput reads from `typed`, its pause handing it
// `typedAhead`.
std::vector<std::string> linesRead(const std::string& typed, bool crlfLineEnds,
                                   std::string (*typedAhead)() = nullptr) {
  RedirectStreams streams(typed);
  StreamInput lines({.pause = typedAhead, .crlfLineEnds = crlfLineEnds});
  PlayerInput input(lines);
  input.pause();
  std::vector<std::string> read;
  for (std::string line; input.readLine(line, {});) read.push_back(line);
  return read;
}

}  // namespace

TEST(ReadLineTest, WindowsLineEndsLoseTheirReturnWhereTheyAreTheRule) {
  using Lines = std::vector<std::string>;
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
  EXPECT_EQ(
      linesRead("\nquit\r\n", true, [] { return std::string("show\r\nlo\r"); }),
      (Lines{"show", "lo", "quit"}))
      << "lines typed ahead during the pause end the same way";
}

TEST(ReadLineTest, KeepsOnlyTheStartOfAnOverlongLine) {
  const std::string endless(10'000'000, 'x');
  TestSeams seams(endless + "\nlook\n" + endless);
  EXPECT_EQ(readLine({}), std::string(kLongestLine, 'x'));
  EXPECT_EQ(readLine({}), "look");
  std::string line;
  EXPECT_TRUE(readLine(line, {})) << "an unfinished last line still counts";
  EXPECT_EQ(line.size(), kLongestLine);
  EXPECT_FALSE(readLine(line, {}));
}

TEST(ReadLineTest, EndsForGoodWhenTheOutputCanNoLongerBeWritten) {
  TestSeams seams("look\nlook\n");
  std::string line;
  {
    DescriptorOutput broken(std::cout, -1);
    EXPECT_FALSE(readLine(line, {.prompt = "\nask: "}));
  }
  EXPECT_FALSE(readLine(line, {})) << "nobody saw the game go on";
  EXPECT_EQ(line, "");
}

namespace {

// A front end's raw read, scripted: it hands out its lines, then ends, and
// keeps what it was asked to draw.
class ScriptedSource : public LineSource {
 public:
  ScriptedSource(bool onScreen, bool endEndsLine, int width = 0)
      : onScreen_(onScreen), endEndsLine_(endEndsLine), width_(width) {}

  int width() override { return width_; }
  bool onScreen() const override { return onScreen_; }
  bool endOfInputEndsLine() const override { return endEndsLine_; }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest&) override {
    ++reads;
    drawn.emplace_back(rows);
    std::cout << rows;
    if (lines.empty()) return false;
    line.append(lines.front());
    lines.pop_front();
    return true;
  }
  void pause() override {}

  std::deque<std::string> lines;
  std::vector<std::string> drawn;
  int reads = 0;

 private:
  bool onScreen_;
  bool endEndsLine_;
  int width_;
};

// What a game shows when its input ends at the second of three prompts.
std::string shownAtEnd(ScriptedSource& source) {
  RedirectStreams streams;
  PlayerInput input(source);
  source.lines = {"look"};
  std::string line;
  for (int prompt = 0; prompt < 3; ++prompt) {
    input.readLine(line, {.prompt = "\nask: "});
  }
  return streams.takeOutput();
}

}  // namespace

TEST(EndOfInputTest, IsForGoodAndEndsTheLineWhereSomeoneWatches) {
  const struct {
    const char* where;
    bool onScreen;
    bool endEndsLine;
    const char* shown;
  } cases[] = {
      {"a pipe", false, false, "\nask: \nask: \nask: "},
      {"a terminal", true, false, "\nask: \nask: \n\nask: \n"},
      {"a console, Ctrl-Z Enter", true, true, "\nask: \nask: \nask: \n"},
  };
  for (const auto& c : cases) {
    ScriptedSource source(c.onScreen, c.endEndsLine);
    EXPECT_EQ(shownAtEnd(source), c.shown) << c.where;
    EXPECT_EQ(source.reads, 2) << c.where << ": nothing is read after the end";
  }
}

TEST(PromptLayoutTest, TheLastLineIsLaidOutForTheSourceToDraw) {
  ScriptedSource source(true, false, 20);
  source.lines = {"look"};
  RedirectStreams streams;
  PlayerInput input(source);
  std::string line;
  EXPECT_TRUE(input.readLine(line, {.prompt = "\n\nplease enter a command: "}));
  EXPECT_EQ(source.drawn,
            std::vector<std::string>{"please enter a\ncommand: "});
  EXPECT_EQ(streams.takeOutput(), "\n\nplease enter a\ncommand: ")
      << "the lead is written first, as any text";
}

TEST(PromptLayoutTest, RowsBreakAtSpacesAndLeaveTheLastColumnFree) {
  const std::string_view command = "please enter a command: ";
  const std::string_view pickUp = "What Item would you like to pick Up: ";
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
    EXPECT_EQ(layout.rows, c.rows) << c.line << " at " << c.width;
    EXPECT_EQ(layout.lead, "");
    for (std::string_view row = layout.rows; !row.empty();) {
      const auto end = std::min(row.find('\n'), row.size());
      if (c.width != 0 && row.substr(0, end).find(' ') != std::string::npos) {
        EXPECT_LT(end, c.width) << c.line << " at " << c.width;
      }
      row.remove_prefix(std::min(end + 1, row.size()));
    }
  }
  const PromptLayout layout = layOutPrompt("\nWhat is Your Answer: ", 12);
  EXPECT_EQ(layout.lead, "\n");
  EXPECT_EQ(layout.rows, "What is\nYour\nAnswer: ");
}

TEST(PromptLayoutTest, KeyPromptsBreakAtWholeWordsAndKeepTheirDotsTogether) {
  const std::string_view close = "Press any key to close . . . ";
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
  const std::string x(kLongestLine - 1, 'x');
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
  for (char byte : x + "\xc3\xa9") byteByByte.append(byte);
  EXPECT_EQ(byteByByte.take(), x) << "the same, a byte at a time";
}
