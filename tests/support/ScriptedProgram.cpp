#include "ScriptedProgram.h"

#include <iostream>

#include "ScriptedDice.h"

int runScripted(int argc, char** argv, PlayFunction play) {
  if (argc < 2 || !scriptRollsFromFile(argv[1])) {
    std::cerr << "usage: kings-dungeon-scripted ROLLS-FILE [OPTION]... "
                 "(rolls 1 to 20)\n";
    return 2;
  }
  argv[1] = argv[0];
  const int status = runProgram(argc - 1, argv + 1, play);
  if (rollsLeft() != 0) {
    std::cerr << "scripted dice: " << rollsLeft() << " roll(s) left unused\n";
    return 3;
  }
  return status;
}
