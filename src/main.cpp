/*
 * Hands the command line to runGame and exits with its result.
 */
#include "Program.h"

int main(int argc, char* argv[]) { return runGame(argc, argv); }
