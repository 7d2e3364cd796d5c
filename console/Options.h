// The command line: what the player asked the program to do.
#pragma once

#include <optional>
#include <string>

#include "CommandLineStyle.h"

struct Options {
  enum class Action { Play, Help, Version, Mistake };
  Action action = Action::Play;
  // Rolls the dice from this seed instead of the clock.
  std::optional<unsigned> seed;
  // For a mistake: one line that names it.
  std::string mistake;
  // For the mistake of an unexpected argument: that argument.
  std::string unexpected;
};

// Parses -h/--help (and the style's other words for help), -V/--version and
// --seed N; takes no operands.
Options parseOptions(int argc, char* argv[],
                     const CommandLineStyle& style = {});

// The text of --help and of --version.
std::string usageText(const CommandLineStyle& style = {});
std::string versionText();
