// The Windows game with scripted dice (see ScriptedProgram.h).
#include "Console.h"
#include "ConsoleGame.h"
#include "ScriptedProgram.h"
#include "WindowsCommandLine.h"
#include "WindowsFrontEnd.h"

int main(int argc, char** argv) {
  useBinaryStandardStreams();
  return runScripted(
      argc, argv,
      [](Dice& dice) {
        WindowsFrontEnd console;
        return playConsoleGame(console, dice);
      },
      windowsCommandLineStyle());
}
