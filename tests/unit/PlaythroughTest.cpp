// A game as an edition plays it: its lines cut and kept as they are typed, a
// kept game brought back with its story, a command taken back, and the end
// of input at each kind of prompt.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GameFakes.h"
#include "Playthrough.h"
#include "Story.h"

namespace {

using Lines = std::vector<std::string>;

// Fixes the dice. The fight in kAdventure goes as its later lines need with this seed's rolls, so
// another seed may leave those lines answering other prompts.
constexpr unsigned kSeed = 7;

// A story written out as a screen shows it: each reply, each line typed
// after its prompt with its line end.
class Transcript : public Story {
 public:
  // A reply's text ends with its prompt, so the typed line that follows lands right after it, as
  // on a screen.
  void reply(const Reply& reply) override { text += shown(reply); }
  // append() returns the text itself, so the line end goes on after the line.
  void typed(std::string_view line) override { text.append(line) += '\n'; }

  std::string text;
};

// Plays `lines` into a new game, past its pause: what it showed, the same
// way, up to where it waits now.
std::string playedLive(Playthrough& playthrough, const Lines& lines) {
  // Needs a game still at its pause: the first reply is the welcome, and the key brings the first
  // prompt. The text returned includes the reply the game now waits at, which a Story told by
  // resume() or takeBack() leaves out.
  std::string text = shown(playthrough.reply());
  text += shown(playthrough.pressKey());
  for (const std::string& line : lines) {
    text += line + '\n';
    text += shown(playthrough.enter(line));
  }
  return text;
}

// Compares what a player could notice. The choices come from two separate games, so they are
// matched by name.
void expectSameReply(const Reply& reply, const Reply& expected) {
  EXPECT_EQ(reply.text, expected.text);
  EXPECT_EQ(reply.wait, expected.wait);
  EXPECT_EQ(reply.request.prompt, expected.request.prompt);
  EXPECT_EQ(reply.request.asked, expected.request.asked);
  EXPECT_EQ(namesOf(reply.request.choices), namesOf(expected.request.choices));
}

// North to the guardian and a fight (the seed's rolls), the sword taken,
// back, then east to the riddle door and a wrong answer: every kind of
// prompt.
const Lines kAdventure = {"n", "a", "p",     "sword", "s",
                          "e", "e", "wrong", "look"};

}  // namespace

TEST(PlaythroughTest, ANewGameWaitsForTheKeyOfItsPause) {
  Playthrough playthrough(kSeed);
  EXPECT_EQ(playthrough.reply().wait, Reply::Wait::Key);
  EXPECT_FALSE(playthrough.over());
  EXPECT_EQ(playthrough.kept().seed, kSeed);
  // Entered too early on purpose: the pause waits for a key, so this line is dropped and must not
  // turn up in the kept lines.
  playthrough.enter("look");
  EXPECT_TRUE(playthrough.kept().lines.empty()) << "no line at the pause";
  EXPECT_EQ(playthrough.pressKey().wait, Reply::Wait::Line);
  // A copy, so that it still holds the earlier prompt when the key is pressed again.
  const std::string prompt(playthrough.reply().request.prompt);
  EXPECT_EQ(playthrough.pressKey().request.prompt, prompt)
      << "a key at a prompt does nothing";
  EXPECT_EQ(playthrough.room(), "Gloomy Entrance");
}

TEST(PlaythroughTest, AKeptGameResumesWhereItStoodTellingItsStory) {
  Playthrough live(kSeed);
  const std::string story = playedLive(live, kAdventure);
  EXPECT_EQ(live.kept().lines, kAdventure);

  Transcript transcript;
  const std::unique_ptr<Playthrough> resumed =
      Playthrough::resume(live.kept(), &transcript);
  ASSERT_NE(resumed, nullptr);
  // The last reply is added by hand, because an edition shows that one itself as the prompt it is
  // waiting at. Telling it in the story too would show it twice.
  EXPECT_EQ(transcript.text + shown(resumed->reply()), story)
      << "all it showed, but for the reply it waits at";
  // Equal text is not enough to go on with: the kind of wait, the prompt and the choices must
  // match as well.
  expectSameReply(resumed->reply(), live.reply());
  EXPECT_EQ(resumed->kept().seed, kSeed);
  EXPECT_EQ(resumed->kept().lines, kAdventure);
  EXPECT_EQ(resumed->room(), "Endless Hallway");
  EXPECT_EQ(resumed->lastCommand(), live.lastCommand());

  // It goes on as the game it was.
  resumed->enter("w");
  // The same move in both games shows that the resumed one stands in the same state, not just
  // behind the same text.
  live.enter("w");
  expectSameReply(resumed->reply(), live.reply());
}

TEST(PlaythroughTest, AKeptGameWithoutLinesWaitsAtItsPause) {
  Transcript transcript;
  // With no lines there is nothing to replay, so the pause is not passed for the player. One kept
  // line would be enough to pass it, since lines are typed after the pause.
  const std::unique_ptr<Playthrough> resumed =
      Playthrough::resume({.seed = kSeed, .lines = {}}, &transcript);
  ASSERT_NE(resumed, nullptr);
  EXPECT_EQ(transcript.text, "") << "the welcome is the reply it waits at";
  EXPECT_EQ(resumed->reply().wait, Reply::Wait::Key);
  EXPECT_EQ(resumed->reply().text, Playthrough(kSeed).reply().text);
}

TEST(PlaythroughTest, AKeptGameWhoseLinesOutlastTheGameIsRefused) {
  // The rule is about lines left over, not about the ending: {"look", "quit"} resumes as a
  // finished game, while one more line after "quit" has no prompt to answer and gives null.
  const struct {
    const char* what;
    Lines lines;
    bool resumes;
  } cases[] = {
      {"a line after quit", {"look", "quit", "look"}, false},
      {"an answer after the game", {"q", "torch"}, false},
      {"the game ended by its last line", {"look", "quit"}, true},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<Playthrough> resumed =
        Playthrough::resume({.seed = kSeed, .lines = c.lines});
    EXPECT_EQ(resumed != nullptr, c.resumes) << c.what;
    // A refused game is null, so over() is asked just of the one that resumed.
    if (resumed) {
      EXPECT_TRUE(resumed->over()) << c.what;
    }
  }
}

TEST(PlaythroughTest, AKeptFileGoesOnOrSaysWhatIsWrongWithIt) {
  // The head alone is a valid start of a kept file; each line added must have its line end. "look"
  // without one counts as cut short, as when a write stopped halfway.
  const std::string head = keptGameHead(kSeed);
  const struct {
    const char* what;
    std::string bytes;
    // For the JSON rows the file's own word on the ending is checked against the replay: "ended"
    // with a last line of "look", or not ended with "quit", is damage.
    std::string_view fault;  // empty: it goes on
  } cases[] = {
      {"a game file", head + "look\n", ""},
      {"a game file that ended", head + "quit\n", ""},
      {"cut short", head + "look", "was cut short"},
      {"a line after the end", head + "quit\nlook\n",
       "ends before its last line"},
      // An earlier page's JSON said whether the game had ended.
      {"ended, and so it had",
       R"({"format":2,"seed":7,"begun":true,"ended":true,"lines":["quit"]})",
       ""},
      {"not ended, and so it had not",
       R"({"format":2,"seed":7,"begun":true,"ended":false,"lines":["look"]})",
       ""},
      {"ended, where its lines go on",
       R"({"format":2,"seed":7,"begun":true,"ended":true,"lines":["look"]})",
       "is damaged"},
      {"not ended, where its lines end it",
       R"({"format":2,"seed":7,"begun":true,"ended":false,"lines":["quit"]})",
       "is damaged"},
  };
  for (const auto& c : cases) {
    // Starts as a text no case expects, so a resume() that left it alone would fail the test.
    // Success must clear it to empty.
    std::string_view fault = "unset";
    const std::unique_ptr<Playthrough> resumed =
        Playthrough::resume(readKeptGame(c.bytes), fault);
    EXPECT_EQ(fault, c.fault) << c.what;
    // The two results go together: a game comes back exactly when the fault is empty.
    EXPECT_EQ(resumed != nullptr, c.fault.empty()) << c.what;
  }
}

TEST(PlaythroughTest, TheLastCommandIsWhereItsLinesBegin) {
  const struct {
    Lines lines;
    // The index in `lines` of the last command, not of the last line. In {"look", "p", "torch"}
    // the name answers the "p" at 1. In {"e", "e", "wrong", "d", "x"} the first "e" moves, the
    // second asks the riddle that "wrong" answers, and "d" at 3 begins the last command. Without
    // lines there is none.
    std::optional<std::size_t> last;
  } cases[] = {
      {{}, std::nullopt},       {{"look"}, 0},
      {{"p", "torch"}, 0},      {{"look", "p", "torch"}, 1},
      {{"e", "e", "wrong"}, 1}, {{"e", "e", "wrong", "d", "x"}, 3},
  };
  for (const auto& c : cases) {
    Playthrough playthrough(kSeed);
    playedLive(playthrough, c.lines);
    EXPECT_EQ(playthrough.lastCommand(), c.last)
        << testing::PrintToString(c.lines);
  }
}

TEST(PlaythroughTest, TakeBackPlaysTheGameAgainWithoutItsLastCommand) {
  const struct {
    const char* what;
    Lines lines;
    // The command with its answers, in the order typed: a name or a riddle's answer cannot be left
    // behind, as it would then be read as a command.
    Lines takenBack;
    const char* room;
  } cases[] = {
      {"a move", {"e", "w", "e"}, {"e"}, "Gloomy Entrance"},
      {"an item and its name",
       {"look", "p", "torch"},
       {"p", "torch"},
       "Gloomy Entrance"},
      {"a riddle and its answer",
       {"e", "e", "echo"},
       {"e", "echo"},
       "Endless Hallway"},
      {"the only command", {"s"}, {"s"}, "Gloomy Entrance"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Playthrough playthrough(kSeed);
    playedLive(playthrough, c.lines);
    // Drops the lines taken back from the end: 3 lines less {"p", "torch"} leave {"look"}. The
    // cast is there because iterators move by a signed distance.
    const Lines shorter(
        c.lines.begin(),
        c.lines.end() - static_cast<std::ptrdiff_t>(c.takenBack.size()));
    Playthrough expected(kSeed);
    // A game that never had the last command is the yardstick for its story, prompt and kept
    // lines.
    const std::string story = playedLive(expected, shorter);

    Transcript transcript;
    EXPECT_EQ(playthrough.takeBack(&transcript), c.takenBack);
    EXPECT_EQ(playthrough.kept().lines, shorter);
    EXPECT_EQ(playthrough.room(), c.room);
    expectSameReply(playthrough.reply(), expected.reply());
    // Matters most for {"s"}, where no line is left. resume() without lines would wait at the
    // pause, but this player has passed it already.
    EXPECT_EQ(playthrough.reply().wait, Reply::Wait::Line)
        << "at a prompt, never at the pause";
    // As with resume(), the story stops short of the reply the game waits at.
    EXPECT_EQ(transcript.text + shown(playthrough.reply()), story)
        << "the story told as for a kept game";
  }
}

TEST(PlaythroughTest, TakeBackRollsTheSameDiceAgain) {
  Playthrough playthrough(kSeed);
  playedLive(playthrough, {"n", "a"});
  // A copy of the fight's reply, held while the game is taken back and played on.
  const Reply fight = playthrough.reply();
  // Makes sure there was a fight to compare. Without it two equal replies would say nothing about
  // the dice.
  ASSERT_NE(fight.text.find("You "), std::string::npos);
  EXPECT_EQ(playthrough.takeBack(), Lines{"a"});
  playthrough.enter("a");
  // The replay starts from the seed and runs "n" alone, so the dice stand where they stood before
  // the first "a" and fall the same way. Taking back a lost round does not change its outcome.
  expectSameReply(playthrough.reply(), fight);
}

// Tried on both sides of the pause: a refusal leaves the game where it was, waiting for the key in
// one case and for a line in the other.
TEST(PlaythroughTest, NothingToTakeBackBeforeTheFirstCommand) {
  Playthrough playthrough(kSeed);
  EXPECT_EQ(playthrough.takeBack(), std::nullopt);
  EXPECT_EQ(playthrough.reply().wait, Reply::Wait::Key);
  playthrough.pressKey();
  EXPECT_EQ(playthrough.takeBack(), std::nullopt);
  EXPECT_EQ(playthrough.reply().wait, Reply::Wait::Line);
}

// The end of input at each kind of prompt: an item name or an answer is an
// empty line, up to the next command prompt; where a person watches, each
// prompt then ends its line, and so does the one the input ended at unless
// the key that ended it did.
TEST(PlaythroughTest, TheEndOfInputAnswersEveryPromptUpToTheNextCommand) {
  const std::string command = "\nplease enter a command: ";
  const std::string notFound = "\nItem is not found in this room!\n";
  // A second game supplies the hallway's text, which is shown again after the wrong answer. `text`
  // comes without the prompt, so the riddle case adds `command` itself.
  Playthrough hallway(kSeed);
  hallway.pressKey();
  const std::string hallwayShown = hallway.enter("e").text;
  const struct {
    const char* where;
    Lines lines;
    bool onScreen;
    // Whether the key that ended input already ended its line. For an item on a console this drops
    // the first line end but keeps the one after the command prompt, which no key has ended.
    bool lineEnded;
    // What endInput() returns, not what came before it. For an item on a terminal: a line end for
    // the open prompt, the answer to an empty name, the next command prompt, and a line end for
    // that.
    std::string shown;
  } cases[] = {
      {"a command, a pipe", {}, false, false, ""},
      {"a command, a terminal", {}, true, false, "\n"},
      {"a command, a console", {}, true, true, ""},
      {"an item to pick up, a pipe", {"p"}, false, false, notFound + command},
      {"an item to pick up, a terminal",
       {"p"},
       true,
       false,
       "\n" + notFound + command + "\n"},
      {"an item to pick up, a console",
       {"p"},
       true,
       true,
       notFound + command + "\n"},
      {"an item to drop",
       {"d"},
       false,
       false,
       "\nYou do not have that item in your inventory.\n" + command},
      {"an item to use",
       {"u"},
       false,
       false,
       "You either do not have this item or this item can not be used in "
       "this way.\n" +
           command},
      {"a riddle, a terminal",
       {"e", "e"},
       true,
       false,
       "\n\nSorry that is the wrong answer the passage way does not open.\n" +
           hallwayShown + command + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    Playthrough playthrough(kSeed);
    // Brings the game to the prompt in question. The text is not needed, as endInput() gives just
    // what follows.
    playedLive(playthrough, c.lines);
    EXPECT_EQ(playthrough.endInput(c.onScreen, c.lineEnded), c.shown);
    EXPECT_TRUE(playthrough.over());
    EXPECT_EQ(playthrough.kept().lines, c.lines) << "no line is kept";
    // A line and a key after the end must change nothing: no line is kept and the reply stays
    // empty.
    playthrough.enter("look");
    playthrough.pressKey();
    EXPECT_EQ(playthrough.kept().lines, c.lines) << "the end is for good";
    EXPECT_EQ(playthrough.reply().text, "");
  }
}

TEST(PlaythroughTest, EachLineIsKeptBeforeTheGameActsOnIt) {
  Playthrough playthrough(kSeed);
  // What the game looked like at the moment a line was handed over. The strings are copies,
  // because the game moves on right afterwards.
  struct Kept {
    std::string line;
    std::string room;
    std::string prompt;
  };
  std::vector<Kept> kept;
  // The callback asks the game for its room and reply while enter() is still under way. Both must
  // be from before the line, which is how an edition can store a line ahead of its effect.
  playthrough.keepEachLine([&](std::string_view line) {
    kept.push_back({std::string(line), playthrough.room(),
                    std::string(playthrough.reply().request.prompt)});
  });
  playthrough.pressKey();
  EXPECT_TRUE(kept.empty()) << "the pause's key is no line";
  playthrough.enter("e");
  playthrough.enter("e");
  playthrough.enter("echo");
  // Fatal, because the entries are indexed below.
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].line, "e");
  EXPECT_EQ(kept[0].room, "Gloomy Entrance") << "kept before the move";
  EXPECT_EQ(kept[2].line, "echo");
  EXPECT_EQ(kept[2].prompt, "\nWhat is Your Answer: ");
  EXPECT_EQ(kept[2].room, "Endless Hallway") << "kept before the door opened";
  EXPECT_EQ(playthrough.room(), "Barracks of the Lost");

  // Takes back the riddle and its answer and replays the first "e". Telling the callback of it
  // would store a line twice.
  playthrough.takeBack();
  EXPECT_EQ(kept.size(), 3u) << "lines played again are not typed again";
  // "p" is a typed line and makes four. The empty name that endInput() then gives it does not make
  // a fifth.
  playthrough.enter("p");
  playthrough.endInput(false, false);
  EXPECT_EQ(kept.size(), 4u) << "nor is the empty line the end of input gives";
}

TEST(PlaythroughTest, ALongLineIsCutWhereTheGameCutsIt) {
  // One byte short of the limit, so a two-byte character added to it has its first byte inside and
  // its second outside.
  const std::string x(kLongestLine - 1, 'x');
  const struct {
    const char* what;
    TextEncoding encoding;
    std::string typed;
    // Cut by characters in UTF-8, the split one goes entirely and the line ends up one byte under
    // the limit. Cut by bytes, its first byte \xc3 stays and the line fills the limit exactly.
    std::string kept;
  } cases[] = {
      {"a line that fits", TextEncoding::Utf8, "caf\xc3\xa9", "caf\xc3\xa9"},
      {"a character across the limit, UTF-8", TextEncoding::Utf8,
       x + "\xc3\xa9", x},
      {"the same, bytes", TextEncoding::Bytes, x + "\xc3\xa9", x + "\xc3"},
      {"a line of megabytes", TextEncoding::Bytes, std::string(3'000'000, 'y'),
       std::string(kLongestLine, 'y')},
  };
  for (const auto& c : cases) {
    Playthrough playthrough(kSeed);
    std::string keptNow;
    // Copies the text out of the view, so that it can be looked at after enter() has returned.
    playthrough.keepEachLine(
        [&keptNow](std::string_view line) { keptNow = line; });
    playthrough.pressKey();
    // Asks for an item name first, so that the long line is an answer and not a command.
    playthrough.enter("p");
    playthrough.enter(c.typed, c.encoding);
    EXPECT_EQ(playthrough.kept().lines.back(), c.kept) << c.what;
    // The callback must get the line already cut. If it got the line as typed, the stored game
    // would differ from the one played.
    EXPECT_EQ(keptNow, c.kept) << c.what;
    // Replays the cut lines to show that they are taken as they stand.
    const std::unique_ptr<Playthrough> resumed =
        Playthrough::resume(playthrough.kept());
    EXPECT_NE(resumed, nullptr) << c.what << ": the line kept is the one taken";
  }
}
