// The games a native edition keeps, in the folder the edition gives: a new
// game kept from its start, the most recent games kept aside when another
// starts, a kept game or a game file found again (--continue, --undo), told
// (--story), written out (--export) and listed (--list-games). A game that
// has ended stays kept. What cannot be read is set aside and said, never
// lost; a game file is only read.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameFolder.h"
#include "GameStart.h"
#include "Options.h"
#include "Transcript.h"

class KeptGames {
 public:
  // Games kept aside, finished or not, when a new one starts.
  static constexpr std::size_t kKeptAside = 3;

  // Says one of its messages (UTF-8, without the program's name or a line
  // end) on standard error, as the edition writes its messages there.
  using Say = std::function<void(std::string_view what)>;

  explicit KeptGames(GameFolder& folder, Say say = sayPlainly)
      : folder_(folder), say_(std::move(say)) {}

  // A new game from `seed`, kept where its input is a person's (see
  // GameFolder::keeping). Kept games beyond the newest kKeptAside are let
  // go. Where it cannot be kept, that is said once on standard error and
  // the game is played all the same.
  GameStart startNew(unsigned seed);

  // The game `which` (a kept game's number, 1 the most recent, or a game
  // file, which goes on as a new kept game of this machine), taken back by
  // its last command with `undo`. Where there is none to go on with, says
  // why in one line on standard error and returns nothing.
  std::optional<GameStart> resume(const GameChoice& which, bool undo);

  // The story of the game `which` as its screen showed it, written by
  // `write` (the pieces; an errno or 0); its seed and moves are said on
  // standard error. Returns the exit status.
  int story(
      const GameChoice& which,
      const std::function<int(const std::vector<Transcript::Piece>&)>& write);

  // Writes the game `which` as a game file to `path`, or to `out` where the
  // path is "-". Returns the exit status.
  int exportGame(const GameChoice& which, const std::string& path,
                 std::ostream& out);

  // Lists the kept games, newest first: their number, when they were last
  // played, their seed and moves, the room the player stands in, and
  // whether they have ended. Returns the exit status.
  int list(std::ostream& out);

 private:
  struct Found;
  std::vector<FolderEntry> newestFirst();
  bool find(const GameChoice& which, const char* none, Found& found);
  bool findKept(std::size_t number, const char* none, Found& found);
  bool check(const std::string& name, Found& found);
  static std::string replay(Found& found);
  std::unique_ptr<GameRecord> keepNew(const KeptGame& game);

  GameFolder& folder_;
  Say say_;
};
