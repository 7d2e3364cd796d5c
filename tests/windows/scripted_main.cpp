// The Windows game with scripted dice (see ScriptedProgram.h).
#include "Console.h"
#include "ConsoleGame.h"
#include "ScriptedProgram.h"

int main(int argc, char** argv) {
  useBinaryStandardStreams();
  return runScripted(argc, argv, playOnConsole);
}
