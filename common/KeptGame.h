// A game as every edition keeps it: its seed and every line it took,
// in the order it took them. The same seed and lines give the same game, so
// this is all a game needs to go on where it stood.
//
// The kept file is text: a first line that names the format, a line with the
// seed, then each line the game took, each ending in a line feed:
//
//   kings-dungeon kept game 1
//   seed 1765850000
//   north
//   pick up
//   torch
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KeptGame {
  unsigned seed = 0;
  std::vector<std::string> lines;
};

// What a kept file holds: a game, or why it is none.
struct KeptGameReading {
  enum class Fault { None, NotAGame, NewerFormat, CutShort, Damaged };
  Fault fault = Fault::None;
  KeptGame game;
  // Where each line starts in the file: a game taken back to line i is the
  // file cut at lineStarts[i]. Empty for a game the page kept as JSON.
  std::vector<std::size_t> lineStarts;
  // For a game the page kept as JSON: whether it said the game had ended.
  // Its lines must bring the game there, or it is damaged.
  std::optional<bool> ended;
};

// The kept file's start: the format and the seed.
std::string keptGameHead(unsigned seed);
// A line as it is added to the kept file. Lines hold no line feed.
std::string keptGameLine(std::string_view line);
// The whole kept file of `game`.
std::string keptGameText(const KeptGame& game);

// Reads a kept file, or a game the web page kept before it kept this format
// (PageJsonGame.h). Any bytes give a game or a fault, never anything else:
// the file is outside input.
KeptGameReading readKeptGame(std::string_view bytes);

// Says what is wrong, for a message: "was cut short".
std::string_view describeFault(KeptGameReading::Fault fault);
