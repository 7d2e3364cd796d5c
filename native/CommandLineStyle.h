// How an edition's command line keeps to the habits of its system: the
// words that ask for help, where the usage sends the player to read more,
// and what follows a mistake.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Transcript.h"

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
  // Writes one of the program's own messages (the usage, the version, a
  // mistake; UTF-8) to standard output (1) or error (2), as the edition
  // shows text there; returns 0, or the errno of a write that failed. Null:
  // the bytes as they are.
  std::function<int(int descriptor, std::string_view text)> writeMessage =
      nullptr;
  // Whether an argument alone on the command line is a game file to go on
  // with (a file dropped on the program, or opened with it). Null: no
  // operand is.
  std::function<bool(std::string_view argument)> takesGameFile = nullptr;
  // Writes a game's story (--story) to standard output: the game's text
  // (Windows-1252) in the characters the player reads, typed lines as
  // they were typed; returns 0, or the errno of a write that failed. Null:
  // the bytes as they are.
  std::function<int(const std::vector<Transcript::Piece>& story)> writeStory =
      nullptr;
};
