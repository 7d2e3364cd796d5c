// The Windows console edition: one game on the standard streams, its dice
// rolled from the clock or from --seed, kept as it is played where a person
// types it on the console (--continue goes on with it).
#include "CommandLine.h"
#include "Console.h"
#include "ConsoleGame.h"
#include "RandomDice.h"
#include "WindowsCommandLine.h"
#include "WindowsFrontEnd.h"
#include "WindowsGameFolder.h"

int main(int argc, char* argv[]) {
  useBinaryStandardStreams();
  WindowsGameFolder keptGames(consoleInput() != nullptr);
  return runProgram(
      argc, argv,
      [](GameStart& start) {
        WindowsFrontEnd console;
        RandomDice dice(start.seed);
        return playConsoleGame(console, dice, start);
      },
      windowsCommandLineStyle(), &keptGames);
}
