#include "ConsoleGame.h"

#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "CommandLoop.h"
#include "ConsoleFrontEnd.h"
#include "GameStart.h"
#include "KeepingInput.h"
#include "PlayerInput.h"
#include "ReplayInput.h"
#include "WordWrap.h"

int playConsoleGame(ConsoleFrontEnd& frontEnd, Dice& dice) {
  GameStart start;
  return playConsoleGame(frontEnd, dice, start);
}

int playConsoleGame(ConsoleFrontEnd& frontEnd, Dice& dice, GameStart& start) {
  const std::unique_ptr<DeviceOutput> device = frontEnd.openOutput(std::cout);
  const std::unique_ptr<OutputLayer> characters =
      frontEnd.openCharacters(std::cout);
  std::optional<WordWrap> wrap;
  if (frontEnd.wrapsText()) {
    wrap.emplace(std::cout, [&frontEnd] { return frontEnd.wrapWidth(); });
  }
  const std::unique_ptr<LineSource> lines = frontEnd.openLines();
  LineSource* source = lines.get();
  std::optional<KeepingInput> keeping;
  if (start.record) {
    keeping.emplace(
        *source, [&start](std::string_view line) { start.record->keep(line); });
    source = &*keeping;
  }
  // A kept line shows as the player's typing did: after the prompt, in the
  // screen's own characters, with its line end, below the layers that
  // wrap and translate the game's text.
  std::optional<ReplayInput> replay;
  if (!start.replay.empty()) {
    replay.emplace(
        *source, std::move(start.replay), [&device](std::string_view line) {
          std::cout.flush();
          device->sputn(line.data(), static_cast<std::streamsize>(line.size()));
          device->sputn("\n", 1);
          device->pubsync();
        });
    source = &*replay;
  }
  PlayerInput input(*source);
  playGame(input, dice);
  // The game's last words go out now, and whether they could.
  std::cout.flush();
  if (device->error() != 0) return reportWriteError(device->error());
  // Ended its own way, and seen to end: no longer kept.
  if (start.record) start.record->end();
  frontEnd.afterGame();
  return 0;
}
