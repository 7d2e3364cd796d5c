#include "Program.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>

#include "Console.h"
#include "Game.h"
#include "KeyPause.h"
#include "LineEditor.h"
#include "Options.h"
#include "OutputLayer.h"
#include "Terminal.h"
#include "WordWrap.h"

namespace {

constexpr const char* kName = "kings-dungeon";

int reportWriteError(int error) {
  std::fprintf(stderr, "%s: write error: %s\n", kName, std::strerror(error));
  return 1;
}

// For --help and --version: the text, and 1 if it could not be written.
int print(const std::string& text) {
  DescriptorOutput output(std::cout, STDOUT_FILENO);
  std::cout << text << std::flush;
  return output.error() == 0 ? 0 : reportWriteError(output.error());
}

// One game on the standard streams. On a terminal the output is converted to
// UTF-8 where the locale asks for it and wrapped to the window, and lines are
// read with the line editor.
int playOnConsole(unsigned seed) {
  const bool inputIsTerminal = standardInputIsTerminal();
  const bool outputIsTerminal = standardOutputIsTerminal();
  // The game flushes where the player must see its output (before each read,
  // at the pause, at the end); writing straight to the descriptor keeps the C
  // library's line buffering from writing more often than that.
  DescriptorOutput output(std::cout, STDOUT_FILENO);
  std::optional<Utf8Output> utf8;
  std::optional<WordWrap> wrap;
  if (outputIsTerminal) {
    if (adoptLocaleCharacterSet()) utf8.emplace(std::cout);
    followTerminalWidth();
    wrap.emplace(std::cout, terminalWidth);
  }
  std::optional<LineEditor> editor;
  std::optional<StreamInput> stream;
  if (inputIsTerminal && outputIsTerminal) {
    useInput(&editor.emplace(kName));
  } else {
    useInput(&stream.emplace(StreamInput::Settings{
        .pause = inputIsTerminal ? waitForKeyPress : nullptr,
        .newlineAtEnd = outputIsTerminal}));
  }
  playGame(seed);
  useInput(nullptr);
  std::cout.flush();
  return output.error() == 0 ? 0 : reportWriteError(output.error());
}

}  // namespace

int runGame(int argc, char* argv[]) {
  const Options options = parseOptions(argc, argv);
  switch (options.action) {
    case Options::Action::Help:
      return print(usageText());
    case Options::Action::Version:
      return print(versionText());
    case Options::Action::Mistake:
      std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n",
                   kName, options.mistake.c_str(), kName);
      return 2;
    case Options::Action::Play:
      break;
  }
  return playOnConsole(
      options.seed.value_or(static_cast<unsigned>(std::time(nullptr))));
}
