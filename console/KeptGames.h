// The games a console edition keeps, in the folder the edition gives: a new
// game kept from its start, the most recent games kept aside when another
// starts, a kept game found again (--continue, --undo) and listed
// (--list-games). What cannot be read is set aside and said, never lost.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "GameStart.h"

class KeptGames {
 public:
  // Games kept aside, unfinished, when a new one starts.
  static constexpr std::size_t kKeptAside = 3;

  explicit KeptGames(GameFolder& folder) : folder_(folder) {}

  // A new game from `seed`, kept where its input is a person's (see
  // GameFolder::keeping). Unfinished games beyond the newest kKeptAside are
  // let go. Where it cannot be kept, that is said once on standard error
  // and the game is played all the same.
  GameStart startNew(unsigned seed);

  // The kept game `which` (1: the most recent), taken back by its last
  // command with `undo`. Where there is none to go on with, says why in one
  // line on standard error and returns nothing.
  std::optional<GameStart> resume(std::size_t which, bool undo);

  // Lists the kept games, newest first: their number, when they were last
  // played and the room the player stands in. Returns the exit status.
  int list(std::ostream& out);

 private:
  struct Found;
  std::vector<FolderEntry> newestFirst();
  bool check(const std::string& name, std::string& bytes, Found& found);

  GameFolder& folder_;
};
