// The Windows game with scripted dice (see ScriptedProgram.h).
#include "Console.h"
#include "NativeGame.h"
#include "ScriptedProgram.h"
#include "WindowsCommandLine.h"
#include "WindowsFrontEnd.h"

int main(int argc, char** argv) {
  useBinaryStandardStreams();
  return runScripted(
      argc, argv,
      [](GameStart& start, const Playthrough::DiceMaker& dice) {
        // The front end is built inside the callback, so it exists only from when runScripted()
        // starts the game until that game returns.
        WindowsFrontEnd console;
        return playNativeGame(console, start, dice);
      },
      windowsCommandLineStyle());
}
