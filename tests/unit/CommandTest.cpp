// The command loop: matching typed lines, the turn's enemy report and the
// tests for victory and defeat, and the prompt it asks at.
#include <gtest/gtest.h>

#include <string>

#include "CommandLoop.h"
#include "Enemy.h"
#include "GameFakes.h"
#include "Output.h"
#include "Room.h"

// Checks the command loop from the typed word to the end of the game. The first tests call
// parseCommand() directly; the later ones run commandLoop() on a scripted player and compare
// everything it shows. After a command other than quit, the loop reports a living enemy in the
// room, then tests for victory, then for defeat, and prompts again if neither holds. The order of
// those steps is what the turn tests hold in place.
TEST(ParseCommandTest, EveryAliasInAnyLetterCase) {
  const struct {
    const char* typed;
    Command command;
  } cases[] = {
      {"west", Command::West},      {"W", Command::West},
      {"NORTH", Command::North},    {"n", Command::North},
      {"East", Command::East},      {"e", Command::East},
      {"south", Command::South},    {"S", Command::South},
      {"LoOk", Command::Look},      {"l", Command::Look},
      {"pick up", Command::PickUp}, {"PICK", Command::PickUp},
      {"p", Command::PickUp},       {"drop", Command::Drop},
      {"D", Command::Drop},         {"Show Inventory", Command::Show},
      {"show", Command::Show},      {"use", Command::Use},
      {"U", Command::Use},          {"attack", Command::Attack},
      {"A", Command::Attack},       {"quit", Command::Quit},
      {"Q", Command::Quit},         {"HELP", Command::Help},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseCommand(c.typed), c.command) << c.typed;
  }
}

TEST(ParseCommandTest, NothingIsTrimmedSplitOrGuessed) {
  using namespace std::string_literals;
  // The s suffix keeps the zero byte in "n\0", which makes it two bytes long. As a plain literal
  // it would end at the zero and read as "n", which is North.
  for (const std::string& typed :
       {""s, " q"s, "quit "s, "pick  up"s, "pickup"s, "go north"s, "h"s,
        "inventory"s, "north\r"s, "n\0"s, "\xC3\x89"s, "QUIT\n"s}) {
    EXPECT_EQ(parseCommand(typed), Command::Unknown) << '"' << typed << '"';
  }
  // Only ASCII letters are lowered: the byte 0xCE is not an 'N'.
  EXPECT_EQ(parseCommand(std::string("\xCE")), Command::Unknown);
}

namespace {

// One turn of the command loop: what `typed` makes it show between the
// command's prompt and the next, and whether the game goes on to that one.
class TurnTest : public ::testing::Test {
 protected:
  // Runs a fresh command loop on the same player, so changes to the player and the rooms carry
  // over from one call to the next within a test. The prompt before the command is cut off, and so
  // is the one after it if the game goes on, which leaves only the turn's own text.
  std::string turn(const std::string& typed, bool* goesOn = nullptr) {
    std::string shown = game.play(commandLoop(player), {typed});
    EXPECT_TRUE(shown.starts_with(kPrompt)) << shown;
    shown.erase(0, kPrompt.size());
    const bool more = !game.ended;
    if (more) {
      EXPECT_TRUE(shown.ends_with(kPrompt)) << shown;
      shown.resize(shown.size() - kPrompt.size());
    }
    if (goesOn != nullptr) *goesOn = more;
    return shown;
  }

  const std::string kPrompt = "\nplease enter a command: ";

  ScriptedPlayer game;
  Player& player = game.player;
  // Members are initialised in the order they are declared: this needs player, player needs game,
  // and guardianReport below needs this. Keep that order.
  Room* const armory = player.currentRoom->north;
  const std::string guardianReport =
      "\nYou also see the following enemies.\n\nSkeletal Guardian\n" +
      armory->enemy->description + "\n";
};

}  // namespace

TEST_F(TurnTest, EveryCommandButQuitIsFollowedByTheEnemyReport) {
  player.currentRoom = armory;
  bool goesOn = false;
  EXPECT_EQ(turn("xyzzy", &goesOn),
            "\nI do not Know that command!!\n" + guardianReport);
  EXPECT_TRUE(goesOn);
  // The guardian is still alive in this room, yet quit shows no report: it leaves the loop before
  // the steps that follow other commands.
  EXPECT_EQ(turn("q", &goesOn), "");
  EXPECT_FALSE(goesOn);
}

TEST_F(TurnTest, AttackWhereNoEnemyEverStood) {
  EXPECT_EQ(turn("a"), "No enemies to attack here.\n");
}

// Zero health alone does not end the game. The first turn is played in a room without an enemy and
// goes on; the same player loses as soon as the room has one.
TEST_F(TurnTest, DefeatIsOnlyDecidedWhereAnEnemyStands) {
  player.health = 0;
  bool goesOn = false;
  EXPECT_EQ(turn("l", &goesOn).find("Game Over"), std::string::npos);
  EXPECT_TRUE(goesOn);

  player.currentRoom = armory;
  // The cleared flag silences the enemy report, but the room's enemy pointer stays set, and that
  // is enough for defeat to be tested.
  armory->hasEnemy = false;
  armory->enemy->health = 0;  // a defeated enemy still counts as standing
  EXPECT_EQ(turn("xyzzy", &goesOn),
            "\nI do not Know that command!!\n\n\nGame Over!!\n");
  EXPECT_FALSE(goesOn);
}

// Both endings apply here, with the dragon at 0 health and the player at -5, and only the victory
// text appears.
TEST_F(TurnTest, TheDeadDragonWinsBeforeDefeatIsTested) {
  Room* hall = armory;  // any room will do for the dragon's body
  Enemy dragon("Crimson Dragon", "", 0, 14);
  hall->enemy = &dragon;
  hall->hasEnemy = false;
  player.currentRoom = hall;
  player.health = -5;
  bool goesOn = true;
  EXPECT_EQ(turn("xyzzy", &goesOn),
            "\nI do not Know that command!!\n"
            "\n\nCongratulations you have defeated the evil Crimson Dragon and "
            "have cleared the game.\n");
  EXPECT_FALSE(goesOn);
  // The dragon is a local and ends before the fixture's rooms do, so the room must let go of it
  // first.
  hall->enemy = nullptr;
}

TEST(CommandLoopTest, AsksForCommandsUntilOneEndsTheGame) {
  ScriptedPlayer game;
  const std::string prompt = "\nplease enter a command: ";
  const std::string shown = game.play(commandLoop(game.player), {"help", "q"});
  EXPECT_TRUE(game.ended) << "quit ends the loop";
  // The expected help comes from showHelp() itself, so rewording the help text does not break this
  // test.
  Output help;
  showHelp(help);
  EXPECT_EQ(shown, prompt + help.take() + prompt) << "quit says nothing";
  // Two requests for two lines: the loop asks once more after help and not again after quit.
  ASSERT_EQ(game.asked.size(), 2u);
  for (const PromptSeen& request : game.asked) {
    EXPECT_EQ(request.prompt, prompt);
    EXPECT_EQ(request.asked, Asked::Command);
    EXPECT_EQ(request.choices, namesOf(commandNames()))
        << "Tab completes the commands";
    EXPECT_EQ(request.letterCase, LetterCase::Ignored);
  }
}
