#include "ScriptedDice.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Dice.h"

namespace {

std::deque<int> script;

}  // namespace

void scriptRolls(std::vector<int> rolls) {
  script.assign(rolls.begin(), rolls.end());
}

bool scriptRollsFromFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return false;
  std::vector<int> rolls;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string word;
    while (words >> word) {
      if (word.find_first_not_of("0123456789") != std::string::npos ||
          word.size() > 2) {
        return false;
      }
      const int roll = std::stoi(word);
      if (roll < 1 || roll > 20) return false;
      rolls.push_back(roll);
    }
  }
  scriptRolls(std::move(rolls));
  return true;
}

std::size_t rollsLeft() { return script.size(); }

void seedDice(unsigned) {}

int rollD20() {
  if (script.empty()) {
    // A test that needs more rolls than it scripted is wrong; say so loudly
    // rather than invent a roll.
    std::cerr << "scripted dice: the script has no roll left\n";
    std::exit(3);
  }
  const int roll = script.front();
  script.pop_front();
  return roll;
}
