/*
 * Drives one Playthrough for the page and gathers what it tells in a Transcript. A key or line
 * goes to the playthrough first, then told() adds the reply the game now waits at, so the story
 * keeps step with the game. Input that does not fit the current wait is dropped.
 */
#include "PageGame.h"

#include <utility>

#include "Completion.h"

PageGame::PageGame(unsigned seed, const Playthrough::DiceMaker& makeDice)
    : playthrough_(std::make_unique<Playthrough>(seed, makeDice)) {
  told();
}

PageGame::PageGame(std::unique_ptr<Playthrough> playthrough, Transcript story)
    : playthrough_(std::move(playthrough)), story_(std::move(story)) {
  told();
}

std::unique_ptr<PageGame> PageGame::resume(
    std::string_view kept, const Playthrough::DiceMaker& makeDice,
    std::string_view& fault) {
  Transcript story;
  std::unique_ptr<Playthrough> playthrough =
      Playthrough::resume(readKeptGame(kept), fault, &story, makeDice);
  if (!playthrough) return nullptr;
  // The constructor taking a playthrough is private, so make_unique could not call it.
  return std::unique_ptr<PageGame>(
      new PageGame(std::move(playthrough), std::move(story)));
}

// The reply the game waits at now is the story's last piece.
void PageGame::told() { story_.reply(playthrough_->reply()); }

void PageGame::pressKey() {
  if (reply().wait != Reply::Wait::Key) return;
  playthrough_->pressKey();
  told();
}

void PageGame::enter(std::string_view typed) {
  if (reply().wait != Reply::Wait::Line) return;
  if (pageInputEnds()) {
    // Shown as entered, as the page shows every line, then the end.
    story_.typed(typed);
    endInput();
    return;
  }
  playthrough_->enter(typed, TextEncoding::Utf8);
  // Read back after enter(), so the story shows the line as the playthrough kept it, not as the
  // page sent it.
  story_.typed(playthrough_->kept().lines.back());
  told();
}

void PageGame::endInput() {
  // The page shows the line's end as the line is entered.
  story_.write(playthrough_->endInput(true, true));
}

std::optional<std::vector<std::string>> PageGame::takeBack() {
  if (!playthrough_->lastCommand()) return std::nullopt;
  // The playthrough tells everything again from the start, so pieces not yet taken must go or they
  // would show twice.
  story_ = {};
  auto taken = playthrough_->takeBack(&story_);
  told();
  return taken;
}

std::string PageGame::keptText() const {
  return keptGameText(playthrough_->kept());
}

std::string PageGame::complete(std::string_view typed) const {
  if (reply().wait != Reply::Wait::Line) return {};
  const Completion completion = ::complete(typed, reply().request);
  std::string answer = completion.text;
  for (std::string_view match : completion.matches) {
    answer += '\n';
    answer += match;
  }
  return answer;
}
