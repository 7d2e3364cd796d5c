// The terminal game with scripted dice (see ScriptedProgram.h).
#include "ScriptedProgram.h"
#include "TerminalGame.h"

int main(int argc, char** argv) {
  return runScripted(argc, argv, playOnTerminal);
}
