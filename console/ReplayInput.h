// A kept game going on: its kept lines first, each shown after its prompt as
// it was typed, without the pause; then the lines of the front end.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "LineSource.h"

class ReplayInput : public LineSource {
 public:
  // `echo` shows a kept line where the player typed it, with its line end,
  // as the terminal or console showed it.
  ReplayInput(LineSource& next, std::vector<std::string> lines,
              std::function<void(std::string_view)> echo);

  int width() override { return next_.width(); }
  bool onScreen() const override { return next_.onScreen(); }
  bool endOfInputEndsLine() const override {
    return next_.endOfInputEndsLine();
  }
  TextEncoding encoding() const override { return next_.encoding(); }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest& request) override;
  // A game that took a line was past its pause.
  void pause() override;

 private:
  LineSource& next_;
  std::vector<std::string> lines_;
  std::size_t replayed_ = 0;
  std::function<void(std::string_view)> echo_;
};
