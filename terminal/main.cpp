#include "CommandLine.h"
#include "TerminalGame.h"

int main(int argc, char* argv[]) {
  return runProgram(argc, argv, playOnTerminal);
}
