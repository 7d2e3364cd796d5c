#include "ConsoleGame.h"

#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "Console.h"
#include "ConsoleInput.h"
#include "ConsoleOutput.h"
#include "ConsoleState.h"
#include "DescriptorOutput.h"
#include "Game.h"
#include "StreamInput.h"
#include "WordWrap.h"

namespace {

constexpr int kStandardOutput = 1;

// Text is wrapped one column short of the window: a console moves the cursor
// to the next line as soon as the last column is written, so a full line and
// its own line end would show an empty line between them.
int wrapWidth() {
  const int width = consoleWidth();
  return width > 1 ? width - 1 : 0;
}

}  // namespace

// On the console the text goes out as UTF-16 and wrapped to the window, and
// lines are read with the console's editing; through pipes the bytes are
// written and read as they are.
int playOnConsole(unsigned seed) {
  HANDLE input = consoleInput();
  HANDLE output = consoleOutput();
  std::optional<ConsoleState> console;
  if (input != nullptr || output != nullptr) console.emplace(input, output);
  std::optional<DescriptorOutput> bytes;
  std::optional<ConsoleOutput> screen;
  std::optional<WordWrap> wrap;
  if (output != nullptr) {
    screen.emplace(std::cout, output);
    wrap.emplace(std::cout, wrapWidth);
  } else {
    bytes.emplace(std::cout, kStandardOutput);
  }
  std::optional<ConsoleInput> lines;
  std::optional<StreamInput> stream;
  if (input != nullptr) {
    useInput(&lines.emplace(input, output, console->inputMode()));
  } else {
    useInput(&stream.emplace(
        StreamInput::Settings{.newlineAtEnd = output != nullptr}));
  }
  playGame(seed);
  useInput(nullptr);
  std::cout.flush();
  const int error = screen ? screen->error() : bytes->error();
  return error == 0 ? 0 : reportWriteError(error);
}
