// How an edition's command line keeps to the habits of its system: the
// words that ask for help, where the usage sends the player to read more,
// and what follows a mistake.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

struct CommandLineStyle {
  // Whole arguments that ask for the usage beside -h and --help ("/?" and
  // "-?" on Windows).
  std::vector<std::string_view> moreHelpWords;
  // The usage's last line: where the player reads the rest.
  std::string_view readMore = "The manual: man 6 kings-dungeon";
  // Runs once a mistake on the command line has been named, before the
  // program ends with status 2.
  std::function<void()> afterMistake;
};
