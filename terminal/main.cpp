// The terminal edition: one game on the standard streams, its dice rolled
// from the clock or from --seed, kept as it is played where a person types
// it (--continue goes on with it), its story told in the locale's
// characters.
#include "CommandLine.h"
#include "GameFolder.h"
#include "NativeGame.h"
#include "PosixFolderSystem.h"
#include "StoryOutput.h"
#include "Terminal.h"
#include "TerminalFrontEnd.h"

int main(int argc, char* argv[]) {
  PosixFolderSystem folder;
  GameFolder keptGames(folder, standardInputIsTerminal());
  CommandLineStyle style;
  style.writeStory = writeStoryInLocale;
  return runProgram(
      argc, argv,
      [](GameStart& start) {
        TerminalFrontEnd terminal;
        return playNativeGame(terminal, start);
      },
      style, &keptGames);
}
