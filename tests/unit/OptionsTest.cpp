// The command line: options and their mistakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace {

Options parse(std::vector<std::string> words) {
  words.insert(words.begin(), "kings-dungeon");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return parseOptions(static_cast<int>(words.size()), argv.data());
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
  };
  for (const auto& c : cases) {
    const Options options = parse(c.words);
    EXPECT_EQ(options.action, Options::Action::Mistake) << c.mistake;
    EXPECT_EQ(options.mistake, c.mistake);
  }
}
