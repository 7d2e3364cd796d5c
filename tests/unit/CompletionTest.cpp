// Tab completion against the choices of a prompt, and the listing of choices.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "Completion.h"
#include "Game.h"

using Names = std::vector<std::string_view>;

TEST(CompletionTest, CommandsCompleteToTheirFullNames) {
  const struct {
    std::string_view typed;
    std::string_view extra;
    Names matches;
  } cases[] = {
      {"att", "ack", {"attack"}},
      {"attack", "", {"attack"}},
      {"pick", "", {"pick up", "pick"}},  // "pick up" offered beside "pick"
      {"pick ", "up", {"pick up"}},
      {"sh", "ow", {"show inventory", "show"}},
      {"s", "", {"south", "show inventory", "show"}},
      {"x", "", {}},
      {"Att", "", {}},  // as typed: letter case counts
  };
  for (const auto& c : cases) {
    const Completion completion = complete(c.typed, commandNames());
    EXPECT_EQ(completion.extra, c.extra) << c.typed;
    EXPECT_EQ(completion.matches, c.matches) << c.typed;
  }
}

TEST(CompletionTest, ItemNamesWithSpacesAndTwinsAreOfferedOnce) {
  const Names items = {"health potion", "crumpled note", "health potion"};
  Completion completion = complete("he", items);
  EXPECT_EQ(completion.extra, "alth potion");
  EXPECT_EQ(completion.matches, Names{"health potion"});

  completion = complete("", items);
  EXPECT_EQ(completion.extra, "");
  EXPECT_EQ(completion.matches, (Names{"health potion", "crumpled note"}));

  EXPECT_TRUE(complete("", {}).matches.empty()) << "a riddle offers nothing";
}

TEST(CompletionTest, ListsChoicesInColumnsThatFitTheWindow) {
  const Names names = {"south", "show inventory", "show"};
  EXPECT_EQ(listInColumns(names, 60), "south           show inventory  show\n");
  EXPECT_EQ(listInColumns(names, 33), "south           show inventory\nshow\n");
  EXPECT_EQ(listInColumns(names, 5), "south\nshow inventory\nshow\n");
  EXPECT_EQ(listInColumns(names, 0), "south           show inventory  show\n");
}
