/*
 * Parses a rolls file completely before any roll is used, then deals the rolls from the front of a
 * queue; running dry ends the process with status 3.
 */
#include "ScriptedDice.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

ScriptedDice::ScriptedDice(std::vector<int> rolls) { script(std::move(rolls)); }

std::optional<ScriptedDice> ScriptedDice::fromFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::vector<int> rolls;
  std::string line;
  while (std::getline(file, line)) {
    // With no '#', find() gives npos and substr() keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word;
    while (words >> word) {
      // The length test keeps std::stoi from overflowing; "00" and "21" pass here and fail the
      // range check below.
      if (word.find_first_not_of("0123456789") != std::string::npos ||
          word.size() > 2) {
        return std::nullopt;
      }
      const int roll = std::stoi(word);
      if (roll < 1 || roll > 20) return std::nullopt;
      rolls.push_back(roll);
    }
  }
  return ScriptedDice(std::move(rolls));
}

void ScriptedDice::script(std::vector<int> rolls) {
  script_.assign(rolls.begin(), rolls.end());
}

int ScriptedDice::rollD20() {
  if (script_.empty()) {
    std::cerr << "scripted dice: the script has no roll left\n";
    std::exit(3);
  }
  const int roll = script_.front();
  script_.pop_front();
  return roll;
}
