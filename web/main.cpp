// The page players get: the game's own dice, rolled from the seed the page
// chose; its input never ends (on a page, Ctrl-D is the browser's bookmark
// key, and no other key may end a game).
#include "PageGame.h"

Playthrough::DiceMaker pageDice() { return Playthrough::randomDice; }

bool pageInputEnds() { return false; }
