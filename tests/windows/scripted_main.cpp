// The Windows game with scripted dice, for recorded sessions that fight: it
// reads its rolls from the file named by its first argument, passes the rest
// on as the game's own, and insists that the session uses every roll.
#include <iostream>

#include "CommandLine.h"
#include "Console.h"
#include "ConsoleGame.h"
#include "ScriptedDice.h"

int main(int argc, char** argv) {
  useBinaryStandardStreams();
  if (argc < 2 || !scriptRollsFromFile(argv[1])) {
    std::cerr << "usage: kings-dungeon-scripted ROLLS-FILE [OPTION]... "
                 "(rolls 1 to 20)\n";
    return 2;
  }
  argv[1] = argv[0];
  const int status = runProgram(argc - 1, argv + 1, playOnConsole);
  if (rollsLeft() != 0) {
    std::cerr << "scripted dice: " << rollsLeft() << " roll(s) left unused\n";
    return 3;
  }
  return status;
}
