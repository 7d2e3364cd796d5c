// The program of an edition with scripted dice, for recorded sessions that
// fight: each edition's test build has a main() that hands its own way of
// playing to runScripted().
#pragma once

#include "CommandLine.h"

// Reads the rolls from the file named by the first argument, runs the
// program with the rest as its own arguments, and insists that the session
// used every roll. Returns the exit status: the game's, or 2 for a rolls file
// that cannot be read, 3 for rolls left unused.
int runScripted(int argc, char** argv, PlayFunction play);
