// The web page's input: typed lines and the key-press pause come from the
// page, awaited while the game is suspended (ASYNCIFY), and Tab completion
// answers the page from the prompt being read.
#pragma once

#include <string>

#include "PlayerInput.h"

class PageInput : public PlayerInput {
 public:
  PageInput();
  ~PageInput() override;

  bool readLine(std::string& line, const LineRequest& request) override;
  void pause() override;

  // Completes what the player has typed at the prompt now being read: the
  // first line is what the typed text becomes, each further line a choice.
  std::string complete(const std::string& typed) const;

 private:
  const LineRequest* request_ = nullptr;
  bool ended_ = false;
};
