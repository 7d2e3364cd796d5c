// What a native game starts from: its seed, and for a kept game going on,
// the lines it had taken and the file it is kept in.
#pragma once

#include <memory>

#include "GameRecord.h"
#include "KeptGame.h"

struct GameStart {
  // The seed, and the lines a resumed game takes again before the player's.
  KeptGame kept;
  // Where the game is kept; null where it is not.
  std::unique_ptr<GameRecord> record;
};
