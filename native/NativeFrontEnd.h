// What a native edition (the POSIX terminal, the Windows console) says
// about itself: where its output goes and how the screen shows it, and where
// its lines come from. playNativeGame() builds the rest the same way for
// every native edition.
#pragma once

#include <memory>
#include <ostream>

#include "DeviceOutput.h"
#include "LineSource.h"
#include "OutputLayer.h"

class NativeFrontEnd {
 public:
  virtual ~NativeFrontEnd() = default;

  // Stacks the bottom output layer under `stream`: where the game's bytes
  // end up.
  virtual std::unique_ptr<DeviceOutput> openOutput(std::ostream& stream) = 0;
  // Stacks a layer that shows the game's characters (Windows-1252) as the
  // screen needs them; null where the bytes go out as they are.
  virtual std::unique_ptr<OutputLayer> openCharacters(std::ostream&) {
    return nullptr;
  }
  // Columns to wrap the game's text to, asked at every delivery; 0 where
  // the output is no window or its width is not known.
  virtual int wrapWidth() = 0;
  // How the screen's characters are encoded, below the layer of
  // openCharacters(): UTF-8 takes a column a character.
  virtual TextEncoding screenEncoding() const { return TextEncoding::Bytes; }
  // True where the output is a window, whose text is wrapped.
  virtual bool wrapsText() const = 0;
  // Where the game's lines come from.
  virtual std::unique_ptr<LineSource> openLines() = 0;
  // Runs once the game has ended its own way (quit, victory, defeat, end of
  // input) and its last words are written: where a window would close with
  // the program, the edition may hold it open.
  virtual void afterGame() {}
};
