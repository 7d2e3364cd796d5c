// Dice for tests: every roll comes from a script, in order, so a fight plays
// out exactly as a test says.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "Dice.h"

class ScriptedDice : public Dice {
 public:
  explicit ScriptedDice(std::vector<int> rolls = {});

  // Reads a script of whitespace-separated rolls; '#' starts a comment that
  // runs to the end of the line. Nothing when the file cannot be read or
  // holds anything but rolls from 1 to 20.
  static std::optional<ScriptedDice> fromFile(const std::string& path);

  // Replaces whatever is left of the script with these rolls (1 to 20 each).
  void script(std::vector<int> rolls);
  std::size_t rollsLeft() const { return script_.size(); }

  // The next roll of the script. A test that needs more rolls than it
  // scripted is wrong: the program ends, saying so, rather than invent one.
  int rollD20() override;

  // Rolls another's script, for a game that makes its own dice.
  class Borrowed : public Dice {
   public:
    explicit Borrowed(ScriptedDice& dice) : dice_(dice) {}
    int rollD20() override { return dice_.rollD20(); }

   private:
    ScriptedDice& dice_;
  };

 private:
  std::deque<int> script_;
};
