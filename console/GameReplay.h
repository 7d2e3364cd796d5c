// A kept game played again out of sight: whether its lines bring it to a
// prompt that waits for more, where the player stands then, and which of
// its lines were commands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct KeptGame;

struct ReplayedGame {
  // Every line was taken and the game waits for another: the game can go
  // on. False when its lines end it (quit, victory, defeat) before that.
  bool waiting = false;
  // The room the player stands in once the lines are taken.
  std::string room;
  // The lines taken at the command prompt, by their index; the lines after
  // each (up to the next) are its item name or riddle answer.
  std::vector<std::size_t> commands;
};

// Plays `game` from its seed with its lines, writing nothing.
ReplayedGame replayKeptGame(const KeptGame& game);
