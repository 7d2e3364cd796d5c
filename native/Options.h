// The command line: what the player asked the program to do.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "CommandLineStyle.h"

// A kept game as an option names it: by its number, as --list-games shows
// it (1: the most recent), or by a game file. What is a number is a
// number; anything else is a file's path.
struct GameChoice {
  std::size_t number = 1;
  // A game file's path; empty: the kept game `number`.
  std::string file;

  bool operator==(const GameChoice&) const = default;
};

struct Options {
  enum class Action { Play, Help, Version, Mistake, ListGames, Story, Export };
  Action action = Action::Play;
  // Rolls the dice from this seed instead of the clock.
  std::optional<unsigned> seed;
  // Goes on with this game instead of a new one (Play); the game a story
  // or an export is made of.
  std::optional<GameChoice> game;
  // Takes back the kept game's last command as it goes on.
  bool undo = false;
  // For an export: the file to write, "-" for standard output.
  std::string exportTo;
  // For a mistake: one line that names it.
  std::string mistake;
};

// Parses -h/--help (and the style's other words for help), -V/--version,
// --seed N, --continue[=N|=FILE], --undo[=N|=FILE], --story[=N|=FILE],
// --export[=N|=FILE] FILE and --list-games. The only operand is an
// export's file, or, where the style takes it (a file dropped on the
// program), a game file to go on with.
Options parseOptions(int argc, char* argv[],
                     const CommandLineStyle& style = {});

// The text of --help and of --version.
std::string usageText(const CommandLineStyle& style = {});
std::string versionText();
