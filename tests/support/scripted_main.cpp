// The game with scripted dice, for recorded sessions that fight: it reads its
// rolls from the file named by its one argument and insists that the session
// uses every one of them.
#include <iostream>

#include "Game.h"
#include "ScriptedDice.h"

int main(int argc, char** argv) {
  if (argc != 2 || !scriptRollsFromFile(argv[1])) {
    std::cerr << "usage: kings-dungeon-scripted ROLLS-FILE (rolls 1 to 20)\n";
    return 2;
  }
  const int status = runGame();
  if (rollsLeft() != 0) {
    std::cerr << "scripted dice: " << rollsLeft() << " roll(s) left unused\n";
    return 3;
  }
  return status;
}
