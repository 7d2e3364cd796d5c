// What a native edition supplies for the game's input: the raw read of one
// line, the pause, and a few facts about where it reads. What every line
// source shares (the prompt's layout, the cut of a long line, the end of
// input) is done once, around it (playNativeGame, Playthrough).
#pragma once

#include <string_view>

#include "LineRequest.h"
#include "PromptLayout.h"
#include "TypedLine.h"

class LineSource {
 public:
  virtual ~LineSource() = default;

  // Columns of the window that prompts are drawn in; 0 where there is none
  // or it is not known.
  virtual int width() { return 0; }
  // True where a person watches the output: at end of input the game then
  // ends the line, so that whatever follows starts on a line of its own.
  virtual bool onScreen() const = 0;
  // True where the key that ends input ends the line on the screen as well
  // (Ctrl-Z then Enter on a Windows console).
  virtual bool endOfInputEndsLine() const { return false; }
  // How the bytes that reads give are encoded.
  virtual TextEncoding encoding() const { return TextEncoding::Bytes; }

  // Draws `rows`, the prompt's last line laid out for width(), and reads one
  // line into `line`, without its line end. The text before those rows has
  // gone to std::cout, unflushed: the read flushes it, before or with the
  // rows. `request` says what the prompt recalls and completes. False at end
  // of input, or when the prompt could not be shown.
  virtual bool read(TypedLine& line, std::string_view rows,
                    const LineRequest& request) = 0;

  // Waits for the player to be ready after the welcome.
  virtual void pause() = 0;

  // A line the game took from elsewhere (a kept game going on) at a prompt
  // that asked for `asked`: recalled at later prompts as if it had been
  // typed here.
  virtual void recallLater(std::string_view /*line*/, Asked /*asked*/) {}
};
