// The command line: options and their mistakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"

namespace {

// Builds an argument array like the one main() gets. `words` is taken by value because the
// pointers lead into its strings, which must be writable and stay put during the call.
Options parse(std::vector<std::string> words,
              const CommandLineStyle& style = {}) {
  // The program name has to go in before any pointer is taken, since inserting moves the strings.
  // A test's words[0] thus becomes argv[1].
  words.insert(words.begin(), "kings-dungeon");
  std::vector<char*> argv;
  // By reference: data() of a copy would dangle after each round.
  for (std::string& word : words) argv.push_back(word.data());
  // Closes the array as C does, with argv[argc] null. The count passed below comes from `words`
  // and so leaves it out.
  argv.push_back(nullptr);
  return parseOptions(static_cast<int>(words.size()), argv.data(), style);
}

}  // namespace

TEST(OptionsTest, WhatThePlayerAsksFor) {
  using Action = Options::Action;
  EXPECT_EQ(parse({}).action, Action::Play);
  // Without --seed the field is empty rather than 0, because 0 is itself a seed a player may give,
  // as a line below shows.
  EXPECT_FALSE(parse({}).seed);
  EXPECT_EQ(parse({"-h"}).action, Action::Help);
  EXPECT_EQ(parse({"--help"}).action, Action::Help);
  EXPECT_EQ(parse({"-V"}).action, Action::Version);
  EXPECT_EQ(parse({"--version"}).action, Action::Version);
  EXPECT_EQ(parse({"--seed", "5"}).seed, 5u);
  // The largest seed, 2^32 - 1. One more is a mistake, tested further down.
  EXPECT_EQ(parse({"--seed=4294967295"}).seed, 4294967295u);
  EXPECT_EQ(parse({"--seed", "0"}).action, Action::Play);
  EXPECT_FALSE(parse({}).game);
  // --continue and --undo choose a game in the same way; this flag is what tells them apart.
  EXPECT_FALSE(parse({"--continue"}).undo);
  EXPECT_TRUE(parse({"--undo"}).undo);
  EXPECT_EQ(parse({"--list-games"}).action, Action::ListGames);
}

TEST(OptionsTest, AGameByItsNumberOrByItsFile) {
  using Action = Options::Action;
  // What an option with no value stands for: game 1, the same as --continue=1.
  const GameChoice first{.number = 1, .file = {}};
  // A choice by file leaves the number at 0, which is not a game number a player can give.
  const auto file = [](const char* path) {
    return GameChoice{.number = 0, .file = path};
  };
  // A value made of digits is a game number, up to 1000000, and other text is a file: "2x", "two"
  // and even "-1" name files. "./3" is the way to reach a file called 3. For --export the value
  // after the equals sign is the game, and the next word is where to write.
  const struct {
    std::vector<std::string> words;
    Action action;
    GameChoice game;
  } cases[] = {
      {{"--continue"}, Action::Play, first},
      {{"--continue=1"}, Action::Play, first},
      {{"--continue=3"}, Action::Play, {.number = 3, .file = {}}},
      {{"--continue=9"}, Action::Play, {.number = 9, .file = {}}},
      {{"--continue=1000000"}, Action::Play, {.number = 1000000, .file = {}}},
      {{"--undo"}, Action::Play, first},
      {{"--undo=2"}, Action::Play, {.number = 2, .file = {}}},
      {{"--continue=two"}, Action::Play, file("two")},
      {{"--undo=-1"}, Action::Play, file("-1")},
      {{"--continue=./3"}, Action::Play, file("./3")},
      {{"--continue=2x"}, Action::Play, file("2x")},
      {{"--continue=saved game.kdgame"},
       Action::Play,
       file("saved game.kdgame")},
      {{"--story"}, Action::Story, first},
      {{"--story=4"}, Action::Story, {.number = 4, .file = {}}},
      {{"--story=old.kdgame"}, Action::Story, file("old.kdgame")},
      {{"--export", "out.kdgame"}, Action::Export, first},
      {{"--export=2", "-"}, Action::Export, {.number = 2, .file = {}}},
      {{"--export=page.json", "-"}, Action::Export, file("page.json")},
  };
  for (const auto& c : cases) {
    const Options options = parse(c.words);
    EXPECT_EQ(options.action, c.action) << c.words[0];
    // Fatal, because the next line reads through the optional, which must not be empty.
    ASSERT_TRUE(options.game) << c.words[0];
    EXPECT_EQ(*options.game, c.game) << c.words[0];
  }
  // The target is kept apart from the game chosen: here the game is number 1 by default and the
  // word is the file to write.
  EXPECT_EQ(parse({"--export", "out.kdgame"}).exportTo, "out.kdgame");
  EXPECT_EQ(parse({"--export=2", "-"}).exportTo, "-");
}

TEST(OptionsTest, AFileAloneIsAGameWhereTheEditionTakesOne) {
  CommandLineStyle dropping;
  // The edition decides by the look of the word alone; no such file exists when the test runs.
  dropping.takesGameFile = [](std::string_view argument) {
    return argument.ends_with(".kdgame");
  };
  const Options dropped = parse({"saved.kdgame"}, dropping);
  EXPECT_EQ(dropped.action, Options::Action::Play);
  ASSERT_TRUE(dropped.game);
  EXPECT_EQ(dropped.game->file, "saved.kdgame");
  // A name the edition does not accept, two files at once, and a file beside an option: a dropped
  // file has to be the whole command line.
  for (const auto& words :
       std::vector<std::vector<std::string>>{{"notes.txt"},
                                             {"a.kdgame", "b.kdgame"},
                                             {"--seed=5", "a.kdgame"},
                                             {"--continue", "a.kdgame"}}) {
    EXPECT_EQ(parse(words, dropping).action, Options::Action::Mistake)
        << words[0];
  }
  // With the default style even a name ending in .kdgame is a stray argument.
  EXPECT_EQ(parse({"saved.kdgame"}).action, Options::Action::Mistake);
}

// The texts are compared whole, so changing a message means changing it here too. Some rows fix
// finer rules: "--vers" is accepted as short for --version and named in full, "--seed" takes the
// next word even if it starts with a dash, and "--continue" takes a value only after an equals
// sign, which leaves "2" as a stray word. Digits that make no valid number (0, 01, 1000001) are
// mistakes and are not tried as files.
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
      {{"--continue=01"}, "invalid game number '01' (--list-games lists them)"},
      {{"--undo=1000001"},
       "invalid game number '1000001' (--list-games lists them)"},
      {{"--story="}, "invalid game number '' (--list-games lists them)"},
      {{"--continue", "2"}, "unexpected argument '2'"},
      {{"--continue", "--seed=5"},
       "--seed starts a new game: it cannot go with --continue, --undo, "
       "--story or --export"},
      {{"--story", "--seed=5"},
       "--seed starts a new game: it cannot go with --continue, --undo, "
       "--story or --export"},
      {{"--export"},
       "--export needs the file to write (- for standard output)"},
      {{"--export", "a", "b"}, "unexpected argument 'b'"},
      {{"--story", "--export", "-"},
       "--story and --export go alone with a game"},
      {{"--continue", "--story"}, "--story and --export go alone with a game"},
      {{"--list-games=1"}, "option '--list-games' doesn't allow an argument"},
  };
  for (const auto& c : cases) {
    const Options options = parse(c.words);
    EXPECT_EQ(options.action, Options::Action::Mistake) << c.mistake;
    EXPECT_EQ(options.mistake, c.mistake);
  }
}

TEST(OptionsTest, AnEditionsOwnWordsForHelp) {
  // The extra help words add to -h and --help of the common style. `readMore` replaces the closing
  // line of the usage.
  const CommandLineStyle windows{.moreHelpWords = {"/?", "-?"},
                                 .readMore = "Read README.txt.",
                                 .afterMistake = {}};
  const struct {
    std::vector<std::string> words;
    // Null stands for the default style, where "/?" is a stray word and "-?" an unknown option.
    // Under the Windows style, a help word does not hide a mistake after it: "/?" with "extra" is
    // still refused.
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
    // The null check comes first, since a null `mistake` can be neither compared nor printed.
    if (c.mistake == nullptr) {
      EXPECT_EQ(options.action, Options::Action::Help) << c.words[0];
    } else {
      EXPECT_EQ(options.action, Options::Action::Mistake) << c.mistake;
      EXPECT_EQ(options.mistake, c.mistake);
    }
  }
  // The default closing line points to the manual page; an edition without one gives its own, and
  // the text adds the line end.
  EXPECT_TRUE(usageText(windows).ends_with("\nRead README.txt.\n"));
  EXPECT_TRUE(usageText().ends_with("\nThe manual: man 6 kings-dungeon\n"));
}
