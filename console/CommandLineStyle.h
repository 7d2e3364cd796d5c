// How an edition's command line keeps to the habits of its system: the
// words that ask for help, where the usage sends the player to read more,
// and what follows a mistake.
#pragma once

#include <functional>
#include <string>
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
  // Runs once the usage or the version has been written.
  std::function<void()> afterUsage = nullptr;
  // What follows the mistake of an unexpected argument, before the pointer
  // to --help: lines that say what the argument is and what the player may
  // have meant, or nothing.
  std::function<std::string(std::string_view argument)> aboutArgument = nullptr;
  // Writes one of the program's own messages (the usage, the version, a
  // mistake; UTF-8) to standard output (1) or error (2), as the edition
  // shows text there; returns 0, or the errno of a write that failed. Null:
  // the bytes as they are.
  std::function<int(int descriptor, std::string_view text)> writeMessage =
      nullptr;
};
