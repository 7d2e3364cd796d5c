// The game as its caller drives it: started, handed lines, ended; and the
// steps inside it, which wait for their lines as a chain of coroutines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Dialogue.h"
#include "Enemy.h"
#include "Game.h"
#include "GameFakes.h"
#include "Output.h"
#include "Room.h"
#include "ScriptedDice.h"
#include "Task.h"

namespace {

// Drives a whole game through start() and enter(), each of which runs it to its next wait and
// returns a Reply with the new text and what it waits for. Later tests go below that to the
// coroutines themselves: small steps await each other and a Dialogue, and a log or a counter shows
// when they run and when they are destroyed. A Task does nothing until it is started or awaited,
// and start() comes before the first answer().
const char kWelcome[] =
    "Welcome Adventurer!! \n\nYou have been hired to clear this dungeon by the "
    "king. \nYou will need to slay the Crimson Dragon and to find and return "
    "the king's magic crown.\n\n";
const char kCommandPrompt[] = "\nplease enter a command: ";

// Renders the room with the game's own showRoom(), so the tests do not depend on the wording of a
// description.
std::string shown(const Room* room) {
  Output out;
  showRoom(room, out);
  return out.take();
}

class GameTest : public ::testing::Test {
 protected:
  // Declared before the game, which draws from this same object: rolls scripted in a test body
  // still reach it. Members are destroyed in reverse order, so the dice also outlast the game.
  ScriptedDice dice;
  Game game{dice};
};

}  // namespace

TEST_F(GameTest, StartsWithTheWelcomeAndWaitsForAKey) {
  const Reply reply = game.start();
  EXPECT_EQ(reply.text, kWelcome);
  EXPECT_EQ(reply.wait, Reply::Wait::Key);
  EXPECT_FALSE(game.over());
}

TEST_F(GameTest, TheKeyShowsTheRoomAndAsksForACommand) {
  game.start();
  // "q" would quit at a command prompt, which makes it a good probe for a line that must not be
  // read.
  const Reply reply = game.enter("q");
  EXPECT_EQ(reply.text, shown(game.player().currentRoom))
      << "at the pause the line is not read: no quit";
  EXPECT_EQ(reply.wait, Reply::Wait::Line);
  EXPECT_EQ(reply.request.prompt, kCommandPrompt);
  EXPECT_EQ(reply.request.asked, Asked::Command);
  EXPECT_EQ(namesOf(reply.request.choices), namesOf(commandNames()));
  EXPECT_EQ(reply.request.letterCase, LetterCase::Ignored);
  EXPECT_FALSE(game.over());
}

TEST_F(GameTest, EachLineIsAnsweredUpToTheNextPrompt) {
  game.start();
  game.enter({});
  // One command can span several calls: "pick up" stops at its own question, and the next line
  // answers that question instead of being parsed as a command.
  Reply reply = game.enter("pick up");
  EXPECT_EQ(reply.text, "") << "the prompt's text is the request's alone";
  EXPECT_EQ(reply.wait, Reply::Wait::Line);
  EXPECT_EQ(reply.request.prompt, "\nWhat Item would you like to pick Up: ");
  EXPECT_EQ(reply.request.asked, Asked::ItemName);
  EXPECT_EQ(namesOf(reply.request.choices), std::vector<std::string>{"torch"});
  reply = game.enter("torch");
  EXPECT_EQ(reply.text, "\nYou have picked up the torch.\n");
  EXPECT_EQ(reply.request.prompt, kCommandPrompt);
  // Must stop the test on failure, since the next line reads the first item.
  ASSERT_EQ(game.player().inventory.size(), 1u);
  EXPECT_EQ(game.player().inventory[0].name, "torch");
}

TEST_F(GameTest, TheLastReplyWaitsForNothingAndLaterLinesDoNothing) {
  game.start();
  game.enter({});
  game.enter("e");
  // Remembered so that the check after the loop can tell whether the late "w" still moved the
  // player.
  const Room* hallway = game.player().currentRoom;
  const Reply last = game.enter("quit");
  EXPECT_EQ(last.text, "") << "quit says nothing";
  EXPECT_EQ(last.wait, Reply::Wait::End);
  EXPECT_TRUE(game.over());
  for (const char* line : {"w", "look", ""}) {
    const Reply after = game.enter(line);
    EXPECT_EQ(after.text, "") << line;
    EXPECT_EQ(after.wait, Reply::Wait::End) << line;
  }
  EXPECT_EQ(game.player().currentRoom, hallway);
  EXPECT_TRUE(game.over());
}

TEST_F(GameTest, TheGameEndsWithItsLastWords) {
  // Over at the first move: the dragon is slain on the spot.
  game.start();
  game.enter({});
  Enemy dragon("Crimson Dragon", "", 5, 14);
  Room* entrance = game.player().currentRoom;
  entrance->enemy = &dragon;
  entrance->hasEnemy = true;
  // One roll is enough: a 20 hits for 5, the dragon's whole health, and a killed enemy does not
  // strike back.
  dice.script({20});
  const Reply last = game.enter("attack");
  EXPECT_EQ(last.text,
            "You attack the Crimson Dragon for 5 damage.\n"
            "You defeated the Crimson Dragon!\n"
            "\n\nCongratulations you have defeated the evil Crimson Dragon and "
            "have cleared the game.\n");
  EXPECT_EQ(last.wait, Reply::Wait::End);
  EXPECT_TRUE(game.over());
  // The game belongs to the fixture and outlives this local dragon, so the room's pointer to it
  // has to be cleared.
  entrance->enemy = nullptr;
}

// A game let go wherever it waits frees all it holds: the steps waiting
// inside each other, their lines and prompts (the sanitizers' and
// valgrind's runs see any leak).
TEST(GameLifetimeTest, AGameLetGoWhileItWaitsFreesEverything) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* waiting;
    // The lines that lead to the wait. The first, empty one ends the opening pause; two moves east
    // then reach the riddle.
    Lines lines;
    Reply::Wait wait;
  } cases[] = {
      {"at the pause", {}, Reply::Wait::Key},
      {"at a command", {""}, Reply::Wait::Line},
      {"at an item", {"", "use"}, Reply::Wait::Line},
      {"at a riddle", {"", "e", "e"}, Reply::Wait::Line},
      {"never started", {}, Reply::Wait::End},
  };
  for (const auto& c : cases) {
    // Made before the game in each round, so that it still exists when the game is destroyed.
    ScriptedDice dice;
    auto game = std::make_unique<Game>(dice);
    Reply reply;
    // The case that is never started leaves the reply as constructed, and the check below expects
    // its wait to be End.
    if (c.wait != Reply::Wait::End) reply = game->start();
    for (const std::string& line : c.lines) reply = game->enter(line);
    EXPECT_EQ(reply.wait, c.wait) << c.waiting;
    game.reset();
  }
}

namespace {

// Steps that log what they do, waiting inside each other.
using Log = std::vector<std::string>;

// A coroutine only because of the co_return. It never suspends, which tests awaiting a step that
// is finished by the time control comes back.
Task quick(Log& log) {
  log.push_back("quick runs");
  co_return;
}

// Asks twice, so the chain must be able to stop again in the same innermost step after being
// resumed. The references are stored in the coroutine as references, so the dialogue and the log
// must outlive the task.
Task inner(Dialogue& dialogue, Log& log) {
  log.push_back("inner asks");
  const std::string first = co_await dialogue.ask({.prompt = "first: "});
  log.push_back("inner got " + first);
  const std::string second = co_await dialogue.ask({.prompt = "second: "});
  log.push_back("inner got " + second);
}

// Awaits one step that waits for input and one that does not; both must hand control back here in
// the same way.
Task middle(Dialogue& dialogue, Log& log) {
  log.push_back("middle begins");
  co_await inner(dialogue, log);
  log.push_back("middle goes on");
  co_await quick(log);
  log.push_back("middle ends");
}

Task outer(Dialogue& dialogue, Log& log) {
  log.push_back("outer pauses");
  co_await dialogue.pause();
  log.push_back("outer goes on");
  co_await middle(dialogue, log);
  log.push_back("outer ends");
}

}  // namespace

TEST(TaskTest, AStepWaitsWhereTheStepsItAwaitsWaitAndGoesOnWhenTheyEnd) {
  Dialogue dialogue;
  Log log;
  // Only creates the suspended coroutine: its first log entry appears after start(), not here.
  Task game = outer(dialogue, log);
  EXPECT_TRUE(log.empty()) << "a step runs once started or awaited";
  EXPECT_FALSE(game.done());
  game.start(dialogue.trampoline());
  EXPECT_EQ(log, Log{"outer pauses"});
  EXPECT_EQ(dialogue.waiting(), Dialogue::Waiting::Key);
  // Ends the pause, and the text is dropped. The same call runs on through outer and middle until
  // inner asks its first question.
  dialogue.answer("not read");
  EXPECT_EQ(log, (Log{"outer pauses", "outer goes on", "middle begins",
                      "inner asks"}));
  EXPECT_EQ(dialogue.waiting(), Dialogue::Waiting::Line);
  EXPECT_EQ(dialogue.request().prompt, "first: ");
  dialogue.answer("one");
  EXPECT_EQ(log.back(), "inner got one");
  EXPECT_EQ(dialogue.request().prompt, "second: ");
  EXPECT_FALSE(game.done());
  // The last answer unwinds the whole chain in one call: inner ends, middle resumes and runs quick
  // to its end, then middle and outer finish.
  dialogue.answer("two");
  EXPECT_EQ(log,
            (Log{"outer pauses", "outer goes on", "middle begins", "inner asks",
                 "inner got one", "inner got two", "middle goes on",
                 "quick runs", "middle ends", "outer ends"}));
  EXPECT_TRUE(game.done());
  EXPECT_EQ(dialogue.waiting(), Dialogue::Waiting::Nothing);
}

TEST(TaskTest, AStepThatNeverWaitsRunsToItsEndAtOnce) {
  Log log;
  Task step = quick(log);
  // A step that never asks anything needs no Dialogue, so a trampoline alone can run it.
  Trampoline trampoline;
  step.start(trampoline);
  EXPECT_TRUE(step.done());
  EXPECT_EQ(log, Log{"quick runs"});
}

namespace {

// Counts its own end.
struct Held {
  // A reference to the test's counter, which must outlive each coroutine that holds one of these.
  int& destroyed;
  ~Held() { ++destroyed; }
};

Task holding(Dialogue& dialogue, int& destroyed) {
  // Lives in the coroutine's frame. The test never answers the question below, so the destructor
  // runs only when the suspended frame is destroyed.
  const Held held{destroyed};
  co_await dialogue.ask({});
}

Task holdingDeeper(Dialogue& dialogue, int& destroyed) {
  const Held held{destroyed};
  // The awaited task is held in this coroutine's frame, so destroying this step also destroys the
  // one it waits for.
  co_await holding(dialogue, destroyed);
}

}  // namespace

TEST(TaskTest, LettingGoOfTheOutermostStepEndsEveryStepThatWaits) {
  Dialogue dialogue;
  int destroyed = 0;
  {
    Task game = holdingDeeper(dialogue, destroyed);
    game.start(dialogue.trampoline());
    EXPECT_EQ(dialogue.waiting(), Dialogue::Waiting::Line);
    // Moving hands over the running coroutine without ending or restarting it. The emptied task
    // reports done, and the count is still 0 after the move there and back.
    Task moved = std::move(game);
    EXPECT_TRUE(game.done()) << "a step moved away is no longer here";
    EXPECT_FALSE(moved.done());
    game = std::move(moved);
    EXPECT_EQ(destroyed, 0);
  }
  // Leaving the block destroys the outer task while both steps are suspended. Each holds one Held,
  // hence 2; a count of 1 would mean that one of the frames was left behind.
  EXPECT_EQ(destroyed, 2) << "the waiting step and the one awaiting it";
}
