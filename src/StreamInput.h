// Lines read from std::cin: pipes, files and tests, and a terminal whose
// output is not one. Through a pipe nothing but the lines is read.
#pragma once

#include <string>

#include "PlayerInput.h"

class StreamInput : public PlayerInput {
 public:
  struct Settings {
    // How to wait for the player after the welcome; null: not at all. It
    // returns what was typed after the key, which the first prompts read
    // before std::cin.
    std::string (*pause)() = nullptr;
    // At end of input end the line, so the shell's prompt starts on its own.
    bool newlineAtEnd = false;
  };
  StreamInput() = default;
  explicit StreamInput(Settings settings) : settings_(settings) {}

  bool readLine(std::string& line, const LineRequest& request) override;
  void pause() override;

 private:
  bool readPendingLine(std::string& line);

  Settings settings_;
  // Typed during the pause, after its key; read before std::cin.
  std::string pending_;
};
