// One game on a native edition's standard streams (playNativeGame): each
// prompt laid out and read through the front end's line source, each line
// kept before the game acts on it, a kept game's story shown again, the end
// of input, which is for good, and output that can no longer be written.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameFakes.h"
#include "GameRecord.h"
#include "GameStart.h"
#include "NativeGame.h"
#include "Playthrough.h"
#include "StreamInput.h"

namespace {

using Lines = std::vector<std::string>;

// Both the game under test and the Playthrough that works out the expected text start from this
// seed, so their dice and rooms agree.
constexpr unsigned kSeed = 7;
// Must match the end of opening() byte for byte: one test cuts this many characters off it to get
// the text that stands before the prompt.
const std::string kCommand = "\nplease enter a command: ";

// What a game of kSeed shows up to its first command prompt.
std::string opening() {
  // The welcome is stored before the key is pressed because pressKey() moves the game on. Written
  // as one sum, the two calls could run in either order.
  Playthrough playthrough(kSeed);
  const std::string welcome = shown(playthrough.reply());
  return welcome + shown(playthrough.pressKey());
}

// A game of kSeed that takes `kept` again first, kept in a file that logs
// to `log`.
GameStart keptStart(GameFileLog& log, Lines kept = {}) {
  // The log is the caller's, so a test can still ask it what was appended or removed once the game
  // is over. Without `kept` lines the start is a new game with a record.
  GameStart start;
  start.kept = {.seed = kSeed, .lines = std::move(kept)};
  start.record = std::make_unique<GameRecord>(log.file(), true);
  return start;
}

}  // namespace

// The typed lines are absent from the expected output: a scripted source does not echo them, so
// the story is the replies joined end to end.
TEST(NativeGameTest, EachLineIsReadAtItsPromptAndKeptUntilTheGameEnds) {
  StandardStreams streams;
  ScriptedSource source({"look", "q"});
  FakeFrontEnd frontEnd(source);
  GameFileLog log;
  GameStart start = keptStart(log);
  EXPECT_EQ(playNativeGame(frontEnd, start), 0);

  Playthrough expected(kSeed);
  std::string story = opening();
  // This reply is already part of opening(). The key still has to be pressed, since a line entered
  // at the pause is not taken.
  expected.pressKey();
  story += shown(expected.enter("look"));
  story += shown(expected.enter("q"));
  EXPECT_EQ(streams.takeOutput(), story);
  EXPECT_EQ(source.pauses, 1);
  EXPECT_EQ(source.reads, 2) << "nothing read after quit";
  EXPECT_EQ(log.appended, (Lines{"look\n", "q\n"}));
  EXPECT_FALSE(log.removed()) << "a game that ended stays kept";
  EXPECT_EQ(frontEnd.finished, 1);
}

TEST(NativeGameTest, TheSourceDrawsThePromptsLastLineLaidOutForItsWindow) {
  StandardStreams streams;
  // The script runs out at the item prompt, so the item name is answered by the end of input: an
  // empty name, which is not found.
  ScriptedSource source({"p"});
  // "please enter a command: " is exactly 24 characters, and its last space turns into a line end.
  // "What Item would you like" would also fill 24 columns, so the break comes earlier, after "you"
  // at 19.
  source.columns = 24;
  FakeFrontEnd frontEnd(source);
  GameStart start;
  start.kept.seed = kSeed;
  EXPECT_EQ(playNativeGame(frontEnd, start), 0);
  EXPECT_EQ(source.drawn, (Lines{"please enter a command:\n",
                                 "What Item would you\nlike to pick Up: "}));
  // Takes the command prompt off the opening, because in this window its last line is expected as
  // the source drew it. The line end that starts the prompt is put back by hand below.
  const std::string welcomeAndRoom =
      opening().substr(0, opening().size() - kCommand.size());
  // The closing command prompt has its usual layout and is not in `drawn`: input has ended by
  // then, so it is written without asking the source.
  EXPECT_EQ(streams.takeOutput(),
            welcomeAndRoom + "\n" + source.drawn[0] + "\n" + source.drawn[1] +
                "\nItem is not found in this room!\n" + kCommand)
      << "the text before the last line is written as any text";
  // Fatal, because the lines below index both requests.
  ASSERT_EQ(source.requests.size(), 2u);
  EXPECT_EQ(source.requests[0].asked, Asked::Command);
  EXPECT_EQ(source.requests[1].asked, Asked::ItemName);
  // The torch is the one item the first room offers to pick up.
  EXPECT_EQ(source.requests[1].choices, Lines{"torch"});
}

// The end of input, at a command or an item prompt, through a pipe, on a
// terminal and on a console where the key that ends input ends its line.
TEST(NativeGameTest, TheEndOfInputIsForGoodAndEndsTheLineWhereSomeoneWatches) {
  const std::string itemPrompt = "\nWhat Item would you like to pick Up: ";
  const std::string notFound = "\nItem is not found in this room!\n";
  const struct {
    const char* where;
    Lines lines;
    // Whether someone watches the prompts. If so, a prompt left without an answer has its line
    // ended, so that what follows starts on a fresh line.
    bool onScreen;
    // Set where the key that ends input has already moved to a new line. It spares the line end at
    // the prompt where input ended, not at the command prompt that follows an item: the console
    // item case still closes with one.
    bool endEndsLine;
    std::string shownAfterOpening;
  } cases[] = {
      {"a command, a pipe", {}, false, false, ""},
      {"a command, a terminal", {}, true, false, "\n"},
      {"a command, a console", {}, true, true, ""},
      {"an item, a pipe",
       {"p"},
       false,
       false,
       itemPrompt + notFound + kCommand},
      {"an item, a terminal",
       {"p"},
       true,
       false,
       itemPrompt + "\n" + notFound + kCommand + "\n"},
      {"an item, a console",
       {"p"},
       true,
       true,
       itemPrompt + notFound + kCommand + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    StandardStreams streams;
    ScriptedSource source(c.lines);
    source.watched = c.onScreen;
    source.endEndsLine = c.endEndsLine;
    FakeFrontEnd frontEnd(source);
    GameFileLog log;
    GameStart start = keptStart(log);
    EXPECT_EQ(playNativeGame(frontEnd, start), 0);
    EXPECT_EQ(streams.takeOutput(), opening() + c.shownAfterOpening);
    // One read for each scripted line and one that finds the end. With {"p"} that makes 2,
    // although a third prompt, the next command, is still shown.
    EXPECT_EQ(source.reads, static_cast<int>(c.lines.size()) + 1)
        << "nothing is read after the end";
    EXPECT_EQ(log.appended.size(), c.lines.size())
        << "the empty lines the end gives are not kept";
    EXPECT_FALSE(log.removed()) << "the game stays kept";
    EXPECT_EQ(frontEnd.finished, 1);
  }
}

TEST(NativeGameTest, AGameWhoseOutputCannotBeWrittenEndsUnseenAndStaysKept) {
  // With room for exactly the opening, the first prompt gets through and the reply to the first
  // line is what fails.
  const std::size_t firstPrompt = opening().size();
  const struct {
    const char* when;
    std::size_t room;
    // Bytes left of the 10 in "look\nlook\n". If the first prompt fails, all 10 remain; if the
    // second does, one "look\n" of 5 has been read. The pause takes none of them.
    std::streamsize unread;
  } cases[] = {
      {"at the first prompt", 0, 10},
      {"at the second", firstPrompt, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    StandardStreams streams("look\nlook\n");
    // The real source on standard input, not the scripted one, so that the unread bytes can be
    // counted in the stream itself.
    StreamInput source;
    FakeFrontEnd frontEnd(source);
    frontEnd.room = c.room;
    GameFileLog log;
    GameStart start = keptStart(log);
    // 1 stands for lost output, apart from the 0 of a game that ended normally and the 2 of a kept
    // game that cannot be played.
    EXPECT_EQ(playNativeGame(frontEnd, start), 1);
    EXPECT_EQ(std::cin.rdbuf()->in_avail(), c.unread)
        << "no line is read for a prompt nobody saw";
    EXPECT_FALSE(log.removed()) << "nobody saw it end";
    EXPECT_EQ(frontEnd.finished, 0);
  }
}

TEST(NativeGameTest, AKeptGameShowsItsStoryAgainThenGoesOn) {
  StandardStreams streams;
  ScriptedSource source({"look"});
  FakeFrontEnd frontEnd(source);
  GameFileLog log;
  GameStart start = keptStart(log, {"p", "torch"});
  EXPECT_EQ(playNativeGame(frontEnd, start), 0);

  Playthrough expected(kSeed);
  std::string story = opening();
  expected.pressKey();
  // Kept lines are written out with a line end after their prompt, since nobody types them now.
  // The new "look" further down is not, as it comes from the source.
  story += "p\n" + shown(expected.enter("p"));
  story += "torch\n" + shown(expected.enter("torch"));
  story += shown(expected.enter("look"));
  EXPECT_EQ(streams.takeOutput(), story)
      << "each kept line after its prompt, as it was typed";
  EXPECT_EQ(source.pauses, 0) << "the pause was passed before";
  EXPECT_EQ(source.recalled,
            (std::vector<std::pair<std::string, Asked>>{
                {"p", Asked::Command}, {"torch", Asked::ItemName}}))
      << "recalled at later prompts as if typed here";
  // One read for "look" and one that finds the end; the two kept lines are not asked for again.
  EXPECT_EQ(source.reads, 2);
  EXPECT_EQ(log.appended, Lines{"look\n"}) << "only the new line is added";
}

TEST(NativeGameTest, AKeptGameThatEndsBeforeItsLastLineIsNotPlayed) {
  StandardStreams streams;
  ScriptedSource source({"look"});
  FakeFrontEnd frontEnd(source);
  GameFileLog log;
  // "q" ends the game, so the "look" after it has no prompt to answer. The game is refused before
  // the source is read and its file is left in place.
  GameStart start = keptStart(log, {"q", "look"});
  EXPECT_EQ(playNativeGame(frontEnd, start), 2);
  EXPECT_EQ(source.reads, 0);
  EXPECT_FALSE(log.removed());
  EXPECT_EQ(frontEnd.finished, 0);
}
