// Every line the game takes from the front end, handed to be kept before the
// game acts on it.
#pragma once

#include <functional>
#include <string_view>

#include "LineSource.h"

class KeepingInput : public LineSource {
 public:
  KeepingInput(LineSource& next, std::function<void(std::string_view)> keep);

  int width() override { return next_.width(); }
  bool onScreen() const override { return next_.onScreen(); }
  bool endOfInputEndsLine() const override {
    return next_.endOfInputEndsLine();
  }
  TextEncoding encoding() const override { return next_.encoding(); }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest& request) override;
  void pause() override { next_.pause(); }
  void recallLater(std::string_view line, const LineRequest& request) override {
    next_.recallLater(line, request);
  }

 private:
  LineSource& next_;
  std::function<void(std::string_view)> keep_;
};
