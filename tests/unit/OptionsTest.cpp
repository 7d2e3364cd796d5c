// The command line: options and their mistakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace {

Options parse(std::vector<std::string> words,
              const CommandLineStyle& style = {}) {
  words.insert(words.begin(), "kings-dungeon");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return parseOptions(static_cast<int>(words.size()), argv.data(), style);
}

}  // namespace

TEST(OptionsTest, WhatThePlayerAsksFor) {
  using Action = Options::Action;
  EXPECT_EQ(parse({}).action, Action::Play);
  EXPECT_FALSE(parse({}).seed);
  EXPECT_EQ(parse({"-h"}).action, Action::Help);
  EXPECT_EQ(parse({"--help"}).action, Action::Help);
  EXPECT_EQ(parse({"-V"}).action, Action::Version);
  EXPECT_EQ(parse({"--version"}).action, Action::Version);
  EXPECT_EQ(parse({"--seed", "5"}).seed, 5u);
  EXPECT_EQ(parse({"--seed=4294967295"}).seed, 4294967295u);
  EXPECT_EQ(parse({"--seed", "0"}).action, Action::Play);
  EXPECT_FALSE(parse({}).resume);
  EXPECT_EQ(parse({"--continue"}).resume, 1u);
  EXPECT_FALSE(parse({"--continue"}).undo);
  EXPECT_EQ(parse({"--continue=3"}).resume, 3u);
  EXPECT_EQ(parse({"--continue=1"}).resume, 1u);
  EXPECT_EQ(parse({"--continue=9"}).resume, 9u);
  EXPECT_EQ(parse({"--continue=1000000"}).resume, 1000000u);
  EXPECT_EQ(parse({"--undo"}).resume, 1u);
  EXPECT_TRUE(parse({"--undo"}).undo);
  EXPECT_EQ(parse({"--undo=2"}).resume, 2u);
  EXPECT_EQ(parse({"--list-games"}).action, Action::ListGames);
}

TEST(OptionsTest, EveryMistakeIsNamed) {
  const struct {
    std::vector<std::string> words;
    const char* mistake;
  } cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"--seed", "5", "extra"}, "unexpected argument 'extra'"},
      {{"--seed"}, "option '--seed' requires an argument"},
      {{"--seed", "five"}, "invalid seed 'five'"},
      {{"--seed", "-1"}, "invalid seed '-1'"},
      {{"--seed", "4294967296"}, "invalid seed '4294967296'"},
      {{"--seed", "5x"}, "invalid seed '5x'"},
      {{"--seed="}, "invalid seed ''"},
      {{"--help=1"}, "option '--help' doesn't allow an argument"},
      {{"--vers=x"}, "option '--version' doesn't allow an argument"},
      {{"--continue=0"}, "invalid game number '0' (--list-games lists them)"},
      {{"--continue=two"},
       "invalid game number 'two' (--list-games lists them)"},
      {{"--undo=-1"}, "invalid game number '-1' (--list-games lists them)"},
      {{"--continue=2x"}, "invalid game number '2x' (--list-games lists them)"},
      {{"--continue=1000001"},
       "invalid game number '1000001' (--list-games lists them)"},
      {{"--continue", "2"}, "unexpected argument '2'"},
      {{"--continue", "--seed=5"},
       "--seed starts a new game: it cannot go with --continue or --undo"},
      {{"--list-games=1"}, "option '--list-games' doesn't allow an argument"},
  };
  for (const auto& c : cases) {
    const Options options = parse(c.words);
    EXPECT_EQ(options.action, Options::Action::Mistake) << c.mistake;
    EXPECT_EQ(options.mistake, c.mistake);
  }
}

TEST(OptionsTest, AnEditionsOwnWordsForHelp) {
  const CommandLineStyle windows{.moreHelpWords = {"/?", "-?"},
                                 .readMore = "Read README.txt.",
                                 .afterMistake = {}};
  const struct {
    std::vector<std::string> words;
    const CommandLineStyle* style;
    const char* mistake;  // null: the usage is asked for
  } cases[] = {
      {{"/?"}, &windows, nullptr},
      {{"-?"}, &windows, nullptr},
      {{"--seed", "5", "/?"}, &windows, nullptr},
      {{"/?", "extra"}, &windows, "unexpected argument 'extra'"},
      {{"/h"}, &windows, "unexpected argument '/h'"},
      {{"-x"}, &windows, "invalid option -- 'x'"},
      {{"/?"}, nullptr, "unexpected argument '/?'"},
      {{"-?"}, nullptr, "invalid option -- '?'"},
  };
  for (const auto& c : cases) {
    const Options options =
        c.style != nullptr ? parse(c.words, *c.style) : parse(c.words);
    if (c.mistake == nullptr) {
      EXPECT_EQ(options.action, Options::Action::Help) << c.words[0];
    } else {
      EXPECT_EQ(options.action, Options::Action::Mistake) << c.mistake;
      EXPECT_EQ(options.mistake, c.mistake);
    }
  }
  EXPECT_TRUE(usageText(windows).ends_with("\nRead README.txt.\n"));
  EXPECT_TRUE(usageText().ends_with("\nThe manual: man 6 kings-dungeon\n"));
}
