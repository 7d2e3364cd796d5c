// The command line: what the player asked the program to do.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "CommandLineStyle.h"

struct Options {
  enum class Action { Play, Help, Version, Mistake, ListGames };
  Action action = Action::Play;
  // Rolls the dice from this seed instead of the clock.
  std::optional<unsigned> seed;
  // Goes on with this kept game (1: the most recent) instead of a new one.
  std::optional<std::size_t> resume;
  // Takes back the kept game's last command as it goes on.
  bool undo = false;
  // For a mistake: one line that names it.
  std::string mistake;
  // For the mistake of an unexpected argument: that argument.
  std::string unexpected;
};

// Parses -h/--help (and the style's other words for help), -V/--version,
// --seed N, --continue[=N], --undo[=N] and --list-games; takes no operands.
Options parseOptions(int argc, char* argv[],
                     const CommandLineStyle& style = {});

// The text of --help and of --version.
std::string usageText(const CommandLineStyle& style = {});
std::string versionText();
