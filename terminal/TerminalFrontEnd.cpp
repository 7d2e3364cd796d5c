#include "TerminalFrontEnd.h"

#include <unistd.h>

#include "AsciiOutput.h"
#include "CommandLine.h"
#include "DescriptorOutput.h"
#include "LastReply.h"
#include "LineEditor.h"
#include "StreamInput.h"
#include "TerminalPause.h"
#include "TerminalSignals.h"
#include "Utf8Output.h"

TerminalFrontEnd::TerminalFrontEnd()
    : inputIsTerminal_(standardInputIsTerminal()),
      outputIsTerminal_(standardOutputIsTerminal()) {
  if (outputIsTerminal_) {
    charset_ = adoptLocaleCharset();
    followResizes();
  }
}

// The game flushes where the player must see its output (before each read,
// at the pause, at the end); writing straight to the descriptor keeps the C
// library's line buffering from writing more often than that.
// Where the line editor may read, the output holds the game's last reply for
// Ctrl-L.
std::unique_ptr<DeviceOutput> TerminalFrontEnd::openOutput(
    std::ostream& stream) {
  if (inputIsTerminal_ && outputIsTerminal_) {
    auto reply = std::make_unique<LastReply>(stream, STDOUT_FILENO);
    lastReply_ = reply.get();
    return reply;
  }
  return std::make_unique<DescriptorOutput>(stream, STDOUT_FILENO);
}

std::unique_ptr<OutputLayer> TerminalFrontEnd::openCharacters(
    std::ostream& stream) {
  if (!outputIsTerminal_) return nullptr;
  switch (charset_) {
    case Charset::Utf8:
      return std::make_unique<Utf8Output>(stream);
    case Charset::Windows1252:
      return nullptr;  // the game's own bytes
    case Charset::Other:
      break;
  }
  return std::make_unique<AsciiOutput>(stream);
}

int TerminalFrontEnd::wrapWidth() { return terminalWidth(); }

std::unique_ptr<LineSource> TerminalFrontEnd::openLines() {
  if (inputIsTerminal_ && outputIsTerminal_) {
    const auto encoding =
        charset_ == Charset::Utf8 ? TextEncoding::Utf8 : TextEncoding::Bytes;
    if (auto editor = openLineEditor(kProgramName, encoding, lastReply_)) {
      return editor;
    }
  }
  return std::make_unique<StreamInput>(StreamInput::Settings{
      .pause = inputIsTerminal_ ? pauseOnTerminal : nullptr,
      .onScreen = outputIsTerminal_});
}
