#include "ConsoleGame.h"

#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "CommandLoop.h"
#include "ConsoleFrontEnd.h"
#include "PlayerInput.h"
#include "WordWrap.h"

int playConsoleGame(ConsoleFrontEnd& frontEnd, Dice& dice) {
  const std::unique_ptr<DeviceOutput> device = frontEnd.openOutput(std::cout);
  const std::unique_ptr<OutputLayer> characters =
      frontEnd.openCharacters(std::cout);
  std::optional<WordWrap> wrap;
  if (frontEnd.wrapsText()) {
    wrap.emplace(std::cout, [&frontEnd] { return frontEnd.wrapWidth(); });
  }
  const std::unique_ptr<LineSource> lines = frontEnd.openLines();
  PlayerInput input(*lines);
  playGame(input, dice);
  // The game's last words go out now, and whether they could.
  std::cout.flush();
  if (device->error() != 0) return reportWriteError(device->error());
  frontEnd.afterGame();
  return 0;
}
