#include "WindowsCommandLine.h"

#include "Console.h"
#include "ConsoleHold.h"
#include "ConsoleState.h"

CommandLineStyle windowsCommandLineStyle() {
  return {.moreHelpWords = {"/?", "-?"},
          .readMore = "Read more in README.txt, beside kings-dungeon.exe",
          .afterMistake = [] {
            const ConsoleState console(consoleInput(), consoleOutput());
            holdOwnConsole();
          }};
}
