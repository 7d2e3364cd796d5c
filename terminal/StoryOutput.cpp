/*
 * Sends the game's pieces through std::cout, with a character layer over the descriptor output
 * where the locale needs one, while typed pieces go to that device directly.
 */
#include "StoryOutput.h"

#include <unistd.h>

#include <iostream>
#include <memory>

#include "AsciiOutput.h"
#include "DescriptorOutput.h"
#include "Terminal.h"
#include "Utf8Output.h"

int writeStoryInLocale(const std::vector<Transcript::Piece>& story) {
  DescriptorOutput device(std::cout, STDOUT_FILENO);
  std::unique_ptr<OutputLayer> characters;
  switch (adoptLocaleCharset()) {
    case Charset::Utf8:
      characters = std::make_unique<Utf8Output>(std::cout);
      break;
    case Charset::Windows1252:
      break;
    case Charset::Other:
      characters = std::make_unique<AsciiOutput>(std::cout);
      break;
  }
  for (const Transcript::Piece& piece : story) {
    if (!piece.typed) {
      std::cout << piece.text;
      continue;
    }
    // A typed line is in the player's characters already.
    std::cout.flush();
    // The flush comes first because sputn() goes round the layer: text still held there would
    // otherwise land after the typed line.
    device.sputn(piece.text.data(),
                 static_cast<std::streamsize>(piece.text.size()));
  }
  std::cout.flush();
  characters.reset();
  return device.error();
}
