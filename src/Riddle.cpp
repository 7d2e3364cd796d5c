#include "Riddle.h"

#include <utility>

Riddle::Riddle(std::string question, std::string answer)
    : question(std::move(question)), answer(std::move(answer)) {}

bool Riddle::checkAnswer(const std::string& typed) const {
  return typed == answer;
}
