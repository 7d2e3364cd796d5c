// The program as a command: its options, then one game on the console, and the
// exit status.
#pragma once

// 0 when the game has ended; 1 when its output could not be written; 2 for a
// mistake on the command line.
int runGame(int argc, char* argv[]);
