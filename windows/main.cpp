// The Windows edition: one game on the standard streams, its dice
// rolled from the clock or from --seed, kept as it is played where a person
// types it on the console (--continue goes on with it). The command line is
// read as UTF-16 (wmain), so that a name is kept whole whatever the ANSI code
// page.
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Console.h"
#include "GameFolder.h"
#include "NativeGame.h"
#include "WindowsCommandLine.h"
#include "WindowsFolderSystem.h"
#include "WindowsFrontEnd.h"

int wmain(int argc, wchar_t* argv[]) {
  useBinaryStandardStreams();
  std::vector<std::string> arguments = utf8Arguments(argc, argv);
  std::vector<char*> words;
  for (std::string& argument : arguments) words.push_back(argument.data());
  words.push_back(nullptr);
  WindowsFolderSystem folder;
  GameFolder keptGames(folder, consoleInput() != nullptr);
  return runProgram(
      argc, words.data(),
      [](GameStart& start) {
        WindowsFrontEnd console;
        return playNativeGame(console, start);
      },
      windowsCommandLineStyle(), &keptGames);
}
