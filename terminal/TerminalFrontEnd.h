// The terminal edition's side of a game on the standard streams of a POSIX
// system: on a terminal, the locale's characters, word wrap to the window and
// the line editor; through pipes and files, nothing but the game's own bytes.
#pragma once

#include "NativeFrontEnd.h"
#include "Terminal.h"

class LastReply;

class TerminalFrontEnd : public NativeFrontEnd {
 public:
  TerminalFrontEnd();

  std::unique_ptr<DeviceOutput> openOutput(std::ostream& stream) override;
  // UTF-8, or the game's own Windows-1252, or else ASCII quotes: as the
  // player's locale says.
  std::unique_ptr<OutputLayer> openCharacters(std::ostream& stream) override;
  bool wrapsText() const override { return outputIsTerminal_; }
  int wrapWidth() override;
  TextEncoding screenEncoding() const override {
    return charset_ == Charset::Utf8 ? TextEncoding::Utf8 : TextEncoding::Bytes;
  }
  // The line editor where both standard streams are terminals; else plain
  // lines, with the key-press pause where input is a terminal.
  std::unique_ptr<LineSource> openLines() override;

 private:
  bool inputIsTerminal_;
  bool outputIsTerminal_;
  Charset charset_ = Charset::Other;
  // The output where the line editor may read: it holds the last reply.
  LastReply* lastReply_ = nullptr;
};
