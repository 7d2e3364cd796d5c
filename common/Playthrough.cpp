/*
 * Drives one game through its replies and records each line it takes together with the kind of
 * prompt that line answered. Typed lines come in through enter(), which cuts, records and reports
 * them before the game acts. Resuming and taking back both rebuild the state by playing the
 * recorded lines again from the seed, so the dice must roll alike for the same seed. The current
 * reply decides what is accepted next: a key, a line or nothing.
 */
#include "Playthrough.h"

#include <algorithm>
#include <utility>

#include "Player.h"
#include "RandomDice.h"
#include "Room.h"
#include "Story.h"

std::unique_ptr<Dice> Playthrough::randomDice(unsigned seed) {
  return std::make_unique<RandomDice>(seed);
}

Playthrough::Playthrough(unsigned seed, DiceMaker makeDice)
    : Playthrough(seed, std::move(makeDice), true) {}

// The members are initialized in the order the class declares them: the maker makes the dice, and
// the game is built on them. An unstarted game is left to replay(), which starts it itself.
Playthrough::Playthrough(unsigned seed, DiceMaker makeDice, bool started)
    : makeDice_(std::move(makeDice)),
      dice_(makeDice_(seed)),
      game_(std::make_unique<Game>(*dice_)),
      kept_{.seed = seed, .lines = {}} {
  if (started) reply_ = game_->start();
}

std::unique_ptr<Playthrough> Playthrough::resume(const KeptGame& kept,
                                                 Story* shown,
                                                 DiceMaker makeDice) {
  std::unique_ptr<Playthrough> playthrough(
      new Playthrough(kept.seed, std::move(makeDice), false));
  if (!playthrough->replay(kept.lines, shown, false)) return nullptr;
  return playthrough;
}

std::unique_ptr<Playthrough> Playthrough::resume(const KeptGameReading& reading,
                                                 std::string_view& fault,
                                                 Story* shown,
                                                 DiceMaker makeDice) {
  fault = describeFault(reading.fault);
  if (reading.fault != KeptGameReading::Fault::None) return nullptr;
  std::unique_ptr<Playthrough> playthrough =
      resume(reading.game, shown, std::move(makeDice));
  if (!playthrough) {
    fault = "ends before its last line";
  } else if (reading.ended && *reading.ended != playthrough->over()) {
    fault = describeFault(KeptGameReading::Fault::Damaged);
    playthrough.reset();
  }
  return playthrough;
}

// Plays the game afresh, taking `lines`, past its pause where it has lines
// or `pastPause`; each reply but the last, and each line, told to `shown`.
// False when a line is left over.
bool Playthrough::replay(const std::vector<std::string>& lines, Story* shown,
                         bool pastPause) {
  // Lines go in as they are, with no cut and no call to `keep_`, as they were kept before. Each
  // reply is told just before the line that answers it, which leaves the last one for the caller
  // to show.
  reply_ = game_->start();
  if (lines.empty() && !pastPause) return true;
  if (shown != nullptr) shown->reply(reply_);
  pressKey();
  for (const std::string& line : lines) {
    if (reply_.wait != Reply::Wait::Line) return false;
    if (shown != nullptr) {
      shown->reply(reply_);
      shown->typed(line);
    }
    asked_.push_back(reply_.request.asked);
    kept_.lines.push_back(line);
    take(line);
  }
  return true;
}

std::string Playthrough::room() const {
  const std::string& name = game_->player().currentRoom->name;
  // Only spaces and line feeds at the ends are trimmed; a name of nothing else gives an empty
  // text.
  const auto first = name.find_first_not_of(" \n");
  const auto last = name.find_last_not_of(" \n");
  if (first == std::string::npos) return {};
  return name.substr(first, last - first + 1);
}

const Reply& Playthrough::pressKey() {
  // Does nothing unless the game is at its pause, so an extra key press cannot reach a prompt as
  // an empty line.
  if (reply_.wait == Reply::Wait::Key) reply_ = game_->enter({});
  return reply_;
}

const Reply& Playthrough::enter(std::string_view typed, TextEncoding encoding) {
  if (reply_.wait != Reply::Wait::Line) return reply_;
  std::string line(typed);
  if (line.size() > kLongestLine) {
    TypedLine cut(encoding);
    cut.append(typed);
    line = cut.take();
  }
  // The prompt's kind has to be noted before take() replaces the reply. `asked_` and the kept
  // lines grow together, so an index into one fits the other.
  asked_.push_back(reply_.request.asked);
  kept_.lines.push_back(line);
  if (keep_) keep_(line);
  return take(std::move(line));
}

const Reply& Playthrough::take(std::string line) {
  reply_ = game_->enter(std::move(line));
  return reply_;
}

std::string Playthrough::endInput(bool onScreen, bool lineEnded) {
  std::string shown;
  const auto endLine = [&] {
    if (onScreen) shown += '\n';
  };
  if (!lineEnded) endLine();
  // Uses take() rather than enter(), so these empty lines are neither kept nor reported. The loop
  // stops at a command prompt, whose text is still shown, or when the game no longer waits for a
  // line.
  while (reply_.wait == Reply::Wait::Line &&
         reply_.request.asked != Asked::Command) {
    take({});
    shown += reply_.text;
    if (reply_.wait != Reply::Wait::Line) break;
    shown += reply_.request.prompt;
    endLine();
  }
  reply_ = {};
  return shown;
}

std::size_t Playthrough::moves() const {
  return static_cast<std::size_t>(
      std::count(asked_.begin(), asked_.end(), Asked::Command));
}

std::optional<std::size_t> Playthrough::lastCommand() const {
  // Counts from one past the index, since an unsigned index could not go below 0 to end the loop.
  for (std::size_t at = asked_.size(); at > 0; --at) {
    if (asked_[at - 1] == Asked::Command) return at - 1;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> Playthrough::takeBack(Story* shown) {
  const std::optional<std::size_t> last = lastCommand();
  if (!last) return std::nullopt;
  // After "north", "pick up" and the item name "torch", the last command is at 1: "pick up" and
  // "torch" are taken back and "north" is replayed. The lines are moved out first because replay()
  // appends to `kept_.lines` while it reads its argument.
  std::vector<std::string> lines = std::move(kept_.lines);
  std::vector<std::string> taken(
      lines.begin() + static_cast<std::ptrdiff_t>(*last), lines.end());
  lines.resize(*last);
  kept_.lines.clear();
  asked_.clear();
  // The old game goes before its dice, which it was built on, are replaced. Fresh dice from the
  // seed repeat the rolls from the start.
  game_.reset();
  dice_ = makeDice_(kept_.seed);
  game_ = std::make_unique<Game>(*dice_);
  // The shorter game's lines are the longer one's: they replay as before,
  // and a command was taken there, past the pause.
  replay(lines, shown, true);
  return taken;
}
