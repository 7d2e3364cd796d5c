// The web page's input: typed lines and the key-press pause come from the
// page, awaited while the game is suspended (ASYNCIFY), and Tab completion
// answers the page from the prompt being read.
#pragma once

#include <string>

#include "LineSource.h"

class PageInput : public LineSource {
 public:
  // Asked after each line the page hands over; true ends the input there.
  // The page players get never ends it: on a page Ctrl-D is the browser's
  // bookmark key, and no other key may end a game.
  using EndOfInput = bool (*)();

  explicit PageInput(EndOfInput inputHasEnded);
  ~PageInput() override;

  bool onScreen() const override { return true; }
  // The page shows the line's end as the line is entered.
  bool endOfInputEndsLine() const override { return true; }
  // The page hands lines over in UTF-8, cut as the game cuts them.
  TextEncoding encoding() const override { return TextEncoding::Utf8; }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest& request) override;
  void pause() override;

  // Completes what the player has typed at the prompt now being read: the
  // first line is what the typed text becomes, each further line a choice.
  std::string complete(const std::string& typed) const;

 private:
  EndOfInput inputHasEnded_;
  const LineRequest* request_ = nullptr;
};
