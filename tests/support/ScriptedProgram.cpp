/*
 * Loads one set of dice, lends it to every game runProgram() plays, and lets unused rolls override
 * the program's own status.
 */
#include "ScriptedProgram.h"

#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "ScriptedDice.h"

int runScripted(int argc, char** argv, const ScriptedPlay& play,
                const CommandLineStyle& style) {
  std::optional<ScriptedDice> dice;
  if (argc >= 2) dice = ScriptedDice::fromFile(argv[1]);
  if (!dice) {
    std::cerr << "usage: kings-dungeon-scripted ROLLS-FILE [OPTION]... "
                 "(rolls 1 to 20)\n";
    return 2;
  }
  // Slides the program name over the rolls file: {prog, rolls, --seed, 5} becomes {prog, --seed,
  // 5} from argv + 1, with argc 4 passed as 3.
  argv[1] = argv[0];
  // One game, one script: every game the program plays rolls it.
  const Playthrough::DiceMaker scripted = [&dice](unsigned) {
    return std::make_unique<ScriptedDice::Borrowed>(*dice);
  };
  const int status = runProgram(
      argc - 1, argv + 1,
      [&](GameStart& start) { return play(start, scripted); }, style);
  if (dice->rollsLeft() != 0) {
    std::cerr << "scripted dice: " << dice->rollsLeft()
              << " roll(s) left unused\n";
    return 3;
  }
  return status;
}
