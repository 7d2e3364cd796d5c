#include "CommandLine.h"
#include "Console.h"
#include "ConsoleGame.h"

int main(int argc, char* argv[]) {
  useBinaryStandardStreams();
  return runProgram(argc, argv, playOnConsole);
}
