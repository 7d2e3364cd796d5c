#include "PlayerInput.h"

#include <iostream>

#include "StreamInput.h"

namespace {

StreamInput plainInput;
PlayerInput* inputInUse = &plainInput;

}  // namespace

bool PlayerInput::show(std::string_view text) {
  std::cout << text;
  return static_cast<bool>(std::cout.flush());
}

void useInput(PlayerInput* input) {
  inputInUse = input != nullptr ? input : &plainInput;
}

bool readLine(std::string& line, const LineRequest& request) {
  return inputInUse->readLine(line, request);
}

std::string readLine(const LineRequest& request) {
  std::string line;
  readLine(line, request);
  return line;
}

void pauseForPlayer() { inputInUse->pause(); }
