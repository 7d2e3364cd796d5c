#include "TerminalGame.h"

#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>

#include "AsciiOutput.h"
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

// On a terminal the output is written in the locale's character set (UTF-8,
// or the game's own Windows-1252, or else with ASCII quotes) and wrapped to
// the window, and lines are read with the line editor.
int playOnTerminal(unsigned seed) {
  const bool inputIsTerminal = standardInputIsTerminal();
  const bool outputIsTerminal = standardOutputIsTerminal();
  // The game flushes where the player must see its output (before each read,
  // at the pause, at the end); writing straight to the descriptor keeps the C
  // library's line buffering from writing more often than that.
  DescriptorOutput output(std::cout, STDOUT_FILENO);
  std::optional<Utf8Output> utf8;
  std::optional<AsciiOutput> ascii;
  std::optional<WordWrap> wrap;
  if (outputIsTerminal) {
    switch (adoptLocaleCharset()) {
      case Charset::Utf8:
        utf8.emplace(std::cout);
        break;
      case Charset::Windows1252:
        break;  // the game's own bytes
      case Charset::Other:
        ascii.emplace(std::cout);
        break;
    }
    followTerminalWidth();
    wrap.emplace(std::cout, terminalWidth);
  }
  std::unique_ptr<LineEditor> editor;
  if (inputIsTerminal && outputIsTerminal) editor = LineEditor::open(kName);
  std::optional<StreamInput> stream;
  if (editor) {
    useInput(editor.get());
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
