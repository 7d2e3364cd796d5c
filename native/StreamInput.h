// Lines read from std::cin: pipes, files and tests, and a terminal whose
// output is not one. Through a pipe nothing but the lines is read.
#pragma once

#include <string>

#include "LineSource.h"

class StreamInput : public LineSource {
 public:
  struct Settings {
    // How to wait for the player after the welcome; null: not at all. It
    // returns what was typed after the key, which the first prompts read
    // before std::cin.
    std::string (*pause)() = nullptr;
    // Whether a person watches the output (see LineSource::onScreen).
    bool onScreen = false;
    // Lines end in "\r\n", as text files and pipes do on Windows: the '\r'
    // right before a line's '\n' is no part of the line. A '\r' anywhere
    // else stays. Off, a line is every byte up to its '\n'.
    bool crlfLineEnds = false;
  };
  StreamInput() = default;
  explicit StreamInput(Settings settings) : settings_(settings) {}

  bool onScreen() const override { return settings_.onScreen; }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest& request) override;
  void pause() override;

 private:
  bool readPendingLine(TypedLine& line, bool& heldReturn);
  bool readStreamLine(TypedLine& line, bool begun, bool heldReturn);

  Settings settings_;
  // Typed during the pause, after its key; read before std::cin.
  std::string pending_;
};
