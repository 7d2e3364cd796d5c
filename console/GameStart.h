// What a console game starts from: its seed, and for a kept game going on,
// the lines it had taken and the file it is kept in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameRecord.h"

struct GameStart {
  unsigned seed = 0;
  // The lines a resumed game takes again before the player's.
  std::vector<std::string> replay;
  // Where the game is kept; null where it is not.
  std::unique_ptr<GameRecord> record;
};
