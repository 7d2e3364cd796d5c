// One game on the web page, as the page's script drives it: the page hands
// it the key of the pause and the player's lines, and shows the story it
// tells back; the page keeps the game in the browser's storage as the text
// of a kept game, which resumes it after a reload.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KeptGame.h"
#include "Playthrough.h"
#include "Transcript.h"

class PageGame {
 public:
  PageGame(unsigned seed, const Playthrough::DiceMaker& makeDice);
  PageGame(const PageGame&) = delete;
  PageGame& operator=(const PageGame&) = delete;

  // The kept game of `kept` (a game file, or JSON an earlier page kept)
  // where it was; null where it cannot go on, with what is wrong with it in
  // `fault` ("is damaged", as describeFault() says it).
  static std::unique_ptr<PageGame> resume(
      std::string_view kept, const Playthrough::DiceMaker& makeDice,
      std::string_view& fault);

  const Reply& reply() const { return playthrough_->reply(); }
  unsigned seed() const { return playthrough_->kept().seed; }

  void pressKey();
  // A line as the page hands it over, in UTF-8; a long one is cut here,
  // where every edition cuts it.
  void enter(std::string_view typed);
  // The input ends at the prompt that waits (only the tests' page ends it:
  // at a line it hands over once pageInputEnds() says so).
  void endInput();
  bool canTakeBack() const { return playthrough_->lastCommand().has_value(); }
  // Takes the last command back; its lines, or nothing where there was none.
  // The story is then told again from the start, up to a command prompt.
  std::optional<std::vector<std::string>> takeBack();

  // The story told since the last take.
  std::vector<Transcript::Piece> takeStory() { return story_.take(); }
  // The game as it is kept.
  std::string keptText() const;
  // Completes what is typed at the prompt that waits: the first line is what
  // the typed text becomes, each further line a choice.
  std::string complete(std::string_view typed) const;

 private:
  explicit PageGame(std::unique_ptr<Playthrough> playthrough, Transcript story);
  void told();

  std::unique_ptr<Playthrough> playthrough_;
  Transcript story_;
};

// The dice of the page's games, and whether its input ends before a line the
// page hands over: the page players get and the tests' page differ there
// (main.cpp, test_main.cpp).
Playthrough::DiceMaker pageDice();
bool pageInputEnds();
