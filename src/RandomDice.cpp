/*
 * A remainder of 0 rolls 1 and 19 rolls 20.
 */
#include "RandomDice.h"

int RandomDice::rollD20() {
  return static_cast<int>(generator_.next() % 20 + 1);
}
