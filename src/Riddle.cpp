/*
 * Takes over both texts and compares answers exactly; marking the riddle solved is left to
 * callers.
 */
#include "Riddle.h"

#include <utility>

Riddle::Riddle(std::string riddleQuestion, std::string riddleAnswer)
    : question(std::move(riddleQuestion)), answer(std::move(riddleAnswer)) {}

bool Riddle::checkAnswer(const std::string& typed) const {
  return typed == answer;
}
