// Tab completion against the choices of a prompt, and the listing of choices.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "Completion.h"

using Choices = std::vector<std::string_view>;
using Names = std::vector<std::string_view>;

// Checks complete(), which turns typed text and a prompt's choices into the longest start the
// matches share plus the list of matches, and listInColumns(), which lays such a list out for a
// window. Matches keep the order of the choices, and text that matches nothing comes back
// unchanged. For "SH" the matches are "show inventory" and "show", which share "show", so that is
// the text returned.
TEST(CompletionTest, CommandsCompleteToTheirFullNamesWhateverTheCase) {
  const struct {
    std::string_view typed;
    std::string_view text;
    Names matches;
  } cases[] = {
      {"att", "attack", {"attack"}},
      {"attack", "attack", {"attack"}},
      {"pick", "pick", {"pick up", "pick"}},  // "pick up" offered beside "pick"
      {"pick ", "pick up", {"pick up"}},
      {"sh", "show", {"show inventory", "show"}},
      {"s", "s", {"south", "show inventory", "show"}},
      {"x", "x", {}},
      // Commands ignore letter case; Tab writes them in small letters.
      {"Att", "attack", {"attack"}},
      {"SH", "show", {"show inventory", "show"}},
      {"LO", "look", {"look"}},
      {"S", "s", {"south", "show inventory", "show"}},
      {"X", "X", {}},
  };
  // The matches are the choices' own text: the choices outlive them.
  const Choices commands(commandNames().begin(), commandNames().end());
  for (const auto& c : cases) {
    const Completion completion =
        complete(c.typed, commands, LetterCase::Ignored);
    EXPECT_EQ(completion.text, c.text) << c.typed;
    EXPECT_EQ(completion.matches, c.matches) << c.typed;
  }
}

// Both choices match "a" when case is ignored, but "A" and "a" differ as spelled, so their shared
// start is shorter than what was typed. The typed text is then kept.
TEST(CompletionTest, ChoicesThatDifferInLetterCaseNeverTakeAwayWhatWasTyped) {
  const Choices choices = {"Ab", "ac"};
  const Completion completion = complete("a", choices, LetterCase::Ignored);
  EXPECT_EQ(completion.text, "a") << "they share no start as spelled";
  EXPECT_EQ(completion.matches, (Names{"Ab", "ac"}));
}

TEST(CompletionTest, ItemNamesCompleteAsTypedAndTwinsAreOfferedOnce) {
  const Choices items = {"health potion", "crumpled note", "health potion"};
  Completion completion = complete("he", items);
  EXPECT_EQ(completion.text, "health potion");
  EXPECT_EQ(completion.matches, Names{"health potion"});

  // Without a third argument the case must match, so "He" does not find "health potion".
  completion = complete("He", items);
  EXPECT_EQ(completion.text, "He") << "item names are matched as typed";
  EXPECT_TRUE(completion.matches.empty());

  completion = complete("", items);
  EXPECT_EQ(completion.text, "");
  EXPECT_EQ(completion.matches, (Names{"health potion", "crumpled note"}));

  const Choices none;
  EXPECT_TRUE(complete("", none).matches.empty()) << "a riddle offers nothing";
}

// A column is as wide as the longest name plus two spaces, here 14 + 2 = 16, and the last name in
// a row is not padded. Three columns need 16 + 16 + 4 = 36, which fits 60 but not 33; two need 16
// + 14 = 30. A window of 5 still gets one whole name a row, and width 0 sets no limit.
TEST(CompletionTest, ListsChoicesInColumnsThatFitTheWindow) {
  const Names names = {"south", "show inventory", "show"};
  EXPECT_EQ(listInColumns(names, 60), "south           show inventory  show\n");
  EXPECT_EQ(listInColumns(names, 33), "south           show inventory\nshow\n");
  EXPECT_EQ(listInColumns(names, 5), "south\nshow inventory\nshow\n");
  EXPECT_EQ(listInColumns(names, 0), "south           show inventory  show\n");
}
