// The page players get: its input never ends.
#include "EndOfInput.h"

bool pageInputHasEnded() { return false; }
