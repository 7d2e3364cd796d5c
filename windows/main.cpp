// The Windows console edition: one game on the standard streams, its dice
// rolled from the clock or from --seed.
#include "CommandLine.h"
#include "Console.h"
#include "ConsoleGame.h"
#include "RandomDice.h"
#include "WindowsCommandLine.h"
#include "WindowsFrontEnd.h"

int main(int argc, char* argv[]) {
  useBinaryStandardStreams();
  return runProgram(
      argc, argv,
      [](GameStart& start) {
        WindowsFrontEnd console;
        RandomDice dice(start.seed);
        return playConsoleGame(console, dice, start);
      },
      windowsCommandLineStyle());
}
