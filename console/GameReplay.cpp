/*
 * Runs the command loop over a kept game's lines while std::cout writes into a buffer that
 * discards everything. KeptLines feeds the loop and fills the shared result as it goes, and the
 * room is read from the player once the loop has returned.
 */
#include "GameReplay.h"

#include <iostream>
#include <streambuf>

#include "CommandLoop.h"
#include "GameSeams.h"
#include "KeptGame.h"
#include "LineSource.h"
#include "Player.h"
#include "PlayerInput.h"
#include "RandomDice.h"
#include "Room.h"

namespace {

// Takes all that is written, and keeps none of it.
class Silence : public std::streambuf {
 protected:
  // Returning eof would count as a failed write and set std::cout's badbit, which would outlast
  // the replay.
  int_type overflow(int_type ch) override { return traits_type::not_eof(ch); }
  std::streamsize xsputn(const char*, std::streamsize count) override {
    return count;
  }
};

// The kept lines, one a prompt; then the end of input.
class KeptLines : public LineSource {
 public:
  KeptLines(const std::vector<std::string>& lines, ReplayedGame& replayed)
      : lines_(lines), replayed_(replayed) {}

  bool onScreen() const override { return false; }
  bool read(TypedLine& line, std::string_view,
            const LineRequest& request) override {
    // With 3 lines this is reached on the fourth read. A game that ends sooner never asks for it
    // and leaves `waiting` false.
    if (next_ == lines_.size()) {
      replayed_.waiting = true;
      return false;
    }
    // Noted before next_ moves on, so the index is that of the line about to be handed over.
    if (request.recall == Recall::Commands) replayed_.commands.push_back(next_);
    line.append(lines_[next_++]);
    return true;
  }
  void pause() override {}

 private:
  const std::vector<std::string>& lines_;
  ReplayedGame& replayed_;
  std::size_t next_ = 0;
};

}  // namespace

ReplayedGame replayKeptGame(const KeptGame& game) {
  ReplayedGame replayed;
  Silence silence;
  std::streambuf* const shown = std::cout.rdbuf(&silence);
  {
    KeptLines lines(game.lines, replayed);
    PlayerInput input(lines);
    RandomDice dice(game.seed);
    const GameSeams seams(input, dice);
    Player player;
    commandLoop(player);
    // The name as the room shows it, without the lines around it.
    const std::string& name = player.currentRoom->name;
    // "\n Hall \n" gives first 2 and last 5, so the 4 characters of "Hall" are copied. A blank
    // name leaves the room empty.
    const auto first = name.find_first_not_of(" \n");
    const auto last = name.find_last_not_of(" \n");
    if (first != std::string::npos) {
      replayed.room = name.substr(first, last - first + 1);
    }
  }
  // Put back before `silence` is destroyed, or std::cout would be left with a dangling buffer.
  std::cout.rdbuf(shown);
  return replayed;
}
