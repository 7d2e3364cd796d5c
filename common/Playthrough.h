// One game as an edition plays it: the game handed its lines under the rules
// every edition shares (a long line cut where the game cuts it, the end of
// input), and kept as it is played: its seed and every line it took, which
// bring it back where it stood (a reload, --continue), or one command short
// of it (take back).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Dice.h"
#include "Game.h"
#include "KeptGame.h"
#include "Reply.h"
#include "TypedLine.h"

class Story;

class Playthrough {
 public:
  // The dice of a game of `seed`: the game's own generator in the shipped
  // programs, scripted rolls in tests.
  using DiceMaker = std::function<std::unique_ptr<Dice>(unsigned seed)>;
  static std::unique_ptr<Dice> randomDice(unsigned seed);

  // A new game of `seed`, started: it waits for the key of its pause.
  explicit Playthrough(unsigned seed, DiceMaker makeDice = randomDice);
  Playthrough(const Playthrough&) = delete;
  Playthrough& operator=(const Playthrough&) = delete;

  // A kept game brought back where it stood: a new game of its seed that
  // takes its lines, past its pause when it has any. `shown` (may be null)
  // is told the story on the way, but for the reply the game waits at now
  // (reply()). Nothing when a line of it comes where the game waits for no
  // line: it is no game this game played.
  static std::unique_ptr<Playthrough> resume(const KeptGame& kept,
                                             Story* shown = nullptr,
                                             DiceMaker makeDice = randomDice);
  // The game a kept file held, brought back likewise; or nothing, with
  // `fault` saying what is wrong with the file (text that lasts): its reading's
  // fault, "ends before its last line", or damaged where an earlier page said
  // whether the game had ended and its lines say otherwise.
  static std::unique_ptr<Playthrough> resume(const KeptGameReading& reading,
                                             std::string_view& fault,
                                             Story* shown = nullptr,
                                             DiceMaker makeDice = randomDice);

  // What the game wrote last, and what it waits for now.
  const Reply& reply() const { return reply_; }
  bool over() const { return reply_.wait == Reply::Wait::End; }
  // The seed and the lines taken.
  const KeptGame& kept() const { return kept_; }
  // Where the player stands: the room's name, without the lines around it.
  std::string room() const;
  // How many commands were entered.
  std::size_t moves() const;

  // Called with each line as it is kept, before the game acts on it.
  void keepEachLine(std::function<void(std::string_view)> keep) {
    keep_ = std::move(keep);
  }

  // Ends the pause.
  const Reply& pressKey();
  // Hands in the line typed at the prompt (in `encoding`, where the cut
  // must end with a whole character): cut to kLongestLine bytes, kept, then
  // taken by the game.
  const Reply& enter(std::string_view typed,
                     TextEncoding encoding = TextEncoding::Bytes);

  // The input has ended, for good, at the prompt the game waits at: an item
  // name or a riddle's answer is then an empty line, as it is for the game,
  // up to the next command prompt, which ends it. Returns what is shown
  // meanwhile: each later reply with its prompt, which ends its line where
  // `onScreen`, as the first one does unless the key that ended the input
  // ended its line (`lineEnded`). No line is kept.
  std::string endInput(bool onScreen, bool lineEnded);

  // Where the last command is among the kept lines (the lines after it
  // answered its prompts); nothing before the first.
  std::optional<std::size_t> lastCommand() const;
  // Takes back the last command and the lines that answered its prompts:
  // the game is played again from its seed without them, its story told to
  // `shown` (may be null) as for resume(), and waits at the prompt where
  // that command was typed (the first command's too: not at the pause).
  // Returns the lines taken back; nothing where no command was entered.
  std::optional<std::vector<std::string>> takeBack(Story* shown = nullptr);

 private:
  Playthrough(unsigned seed, DiceMaker makeDice, bool started);
  bool replay(const std::vector<std::string>& lines, Story* shown,
              bool pastPause);
  const Reply& take(std::string line);

  DiceMaker makeDice_;
  std::unique_ptr<Dice> dice_;
  std::unique_ptr<Game> game_;
  Reply reply_;
  KeptGame kept_;
  // What each kept line answered.
  std::vector<Asked> asked_;
  std::function<void(std::string_view)> keep_;
};
