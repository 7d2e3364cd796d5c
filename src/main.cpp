/*
 * Hands the run to runGame and exits with its result.
 */
#include "Game.h"

int main() { return runGame(); }
