#include "TerminalGame.h"

#include <unistd.h>

#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "DescriptorOutput.h"
#include "Game.h"
#include "KeyPause.h"
#include "LineEditor.h"
#include "StreamInput.h"
#include "Terminal.h"
#include "Utf8Output.h"
#include "WordWrap.h"

namespace {

constexpr const char* kName = "kings-dungeon";

}  // namespace

// On a terminal the output is converted to UTF-8 where the locale asks for it
// and wrapped to the window, and lines are read with the line editor.
int playOnTerminal(unsigned seed) {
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
