// The terminal edition: one game on the standard streams, its dice rolled
// from the clock or from --seed.
#include "CommandLine.h"
#include "ConsoleGame.h"
#include "RandomDice.h"
#include "TerminalFrontEnd.h"

int main(int argc, char* argv[]) {
  return runProgram(argc, argv, [](unsigned seed) {
    TerminalFrontEnd terminal;
    RandomDice dice(seed);
    return playConsoleGame(terminal, dice);
  });
}
