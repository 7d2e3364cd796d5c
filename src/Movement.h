// Walking between rooms: exits, the enemy who blocks them, and the riddles
// that seal rooms until they are answered.
#pragma once

#include "Task.h"

class Player;

enum class Direction { North, East, South, West };

// Follows the current room's exit in the given direction, unless there is no
// exit or a living enemy blocks the way, and asks the riddle of a sealed room.
Task movePlayer(Player& player, Direction direction);
