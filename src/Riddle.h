// The riddle that seals the way into a room. Once answered it stays solved and
// the room stays open from every side.
#pragma once

#include <string>

class Riddle {
 public:
  Riddle(std::string riddleQuestion, std::string riddleAnswer);
  Riddle(const Riddle&) = delete;
  Riddle& operator=(const Riddle&) = delete;

  // True only when the typed line equals the answer byte for byte: letter case
  // counts and nothing is trimmed. Leaves `solved` alone.
  bool checkAnswer(const std::string& typed) const;

  std::string question;
  std::string answer;
  bool solved = false;
};
