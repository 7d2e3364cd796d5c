/*
 * Starts, resumes and lists the games in a folder, working from its entries sorted newest first.
 * Resuming and listing share check(), which opens a game's file, reads it and plays it again
 * before its contents are used. When a game is resumed, that same open file moves on into the
 * GameRecord, so it is not let go between the check and the play. Reasons for a refusal go to
 * standard error, and the caller just learns that there is no game.
 */
#include "KeptGames.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "GameFolder.h"
#include "KeptGame.h"
#include "Playthrough.h"

namespace {

void say(const std::string& what) {
  std::fprintf(stderr, "kings-dungeon: %s\n", what.c_str());
  std::fflush(stderr);
}

std::string localTime(std::int64_t seconds) {
  const auto when = static_cast<std::time_t>(seconds);
  const std::tm* local = std::localtime(&when);
  // localtime returns null for a time it cannot represent; such a game is still listed, with "?"
  // as its time.
  if (local == nullptr) return "?";
  char text[32];
  // strftime returns 0 when the text does not fit, and the buffer's contents are then unspecified.
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local) == 0) {
    return "?";
  }
  return text;
}

}  // namespace

// A kept game read and played again.
struct KeptGames::Found {
  // Holding the file open keeps the game locked while it is checked; resume() then moves it into
  // the record.
  std::unique_ptr<GameFile> file;
  KeptGameReading reading;
  std::unique_ptr<Playthrough> replayed;
};

GameStart KeptGames::startNew(unsigned seed) {
  GameStart start;
  start.kept.seed = seed;
  // Without keeping, the start has no record, and no older game is let go either.
  if (!folder_.keeping()) return start;
  const std::vector<FolderEntry> games = newestFirst();
  // Runs before the new game is created, so that one is not counted: of five games, those at index
  // 3 and 4 are removed. A game that cannot be opened gives no file and is passed over.
  for (std::size_t i = kKeptAside; i < games.size(); ++i) {
    GameFolder::Opening opening;
    std::string problem;
    if (auto file = folder_.open(games[i].name, opening, problem)) {
      file->remove();
    }
  }
  folder_.pruneSetAside(kKeptAside);
  std::string problem;
  std::unique_ptr<GameFile> file = folder_.create(keptGameHead(seed), problem);
  if (!file) {
    const std::string where = folder_.path();
    say("this game cannot be kept" +
        (where.empty() ? std::string() : " in " + where) + ": " + problem);
    return start;
  }
  start.record = std::make_unique<GameRecord>(std::move(file), true);
  return start;
}

std::optional<GameStart> KeptGames::resume(std::size_t which, bool undo) {
  const std::vector<FolderEntry> games = newestFirst();
  if (games.empty()) {
    say(undo ? "there is no kept game to take a move back in"
             : "there is no kept game to continue");
    return std::nullopt;
  }
  // Zero has to be refused here, as `which - 1` below would wrap around to a huge index.
  if (which < 1 || which > games.size()) {
    say("there is no kept game " + std::to_string(which) +
        " (--list-games lists them)");
    return std::nullopt;
  }
  std::string bytes;
  Found found;
  if (!check(games[which - 1].name, bytes, found)) return std::nullopt;
  GameStart start;
  start.kept = std::move(found.reading.game);
  if (undo) {
    const std::optional<std::size_t> last = found.replayed->lastCommand();
    if (!last) {
      say("the kept game has no move to take back");
      return std::nullopt;
    }
    start.kept.lines.resize(*last);
    // The file is cut where the dropped line starts, so that new lines follow the ones still in
    // memory. Without keeping, the file stays as it was and the move is taken back for this run
    // alone.
    if (folder_.keeping()) {
      const std::string problem =
          found.file->truncate(found.reading.lineStarts[*last]);
      // Playing on would append new lines after the move still in the file, and the kept game
      // would differ from the one played.
      if (!problem.empty()) {
        say("the move cannot be taken back in the kept game: " + problem);
        return std::nullopt;
      }
    }
  }
  start.record =
      std::make_unique<GameRecord>(std::move(found.file), folder_.keeping());
  return start;
}

int KeptGames::list(std::ostream& out) {
  std::size_t number = 0;
  for (const auto& [name, modified, nanoseconds] : newestFirst()) {
    std::string room;
    // Asked first, because check() would refuse a game in play with a message; this way it keeps
    // its row and number.
    if (folder_.inPlay(name)) {
      room = "(being played in another window)";
    } else {
      std::string bytes;
      Found found;
      if (!check(name, bytes, found)) continue;
      room = found.replayed->room();
    }
    out << ++number << "  " << localTime(modified) << "  " << room << '\n';
  }
  if (number == 0) out << "No kept games.\n";
  out.flush();
  return 0;
}

std::vector<FolderEntry> KeptGames::newestFirst() {
  std::vector<FolderEntry> entries = folder_.list();
  std::ranges::sort(entries, [](const FolderEntry& a, const FolderEntry& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    // Games saved in the same second are ordered by nanoseconds, then by name. The order does not
    // depend on how the folder lists them, so a number means the same game on the next run while
    // the entries stay unchanged.
    if (a.nanoseconds != b.nanoseconds) return a.nanoseconds > b.nanoseconds;
    return a.name > b.name;
  });
  return entries;
}

// Opens, locks, reads and replays the kept game `name`; a game that cannot
// go on is set aside. False after saying why.
bool KeptGames::check(const std::string& name, std::string& bytes,
                      Found& found) {
  GameFolder::Opening opening;
  std::string problem;
  found.file = folder_.open(name, opening, problem);
  switch (opening) {
    case GameFolder::Opening::Opened:
      break;
    case GameFolder::Opening::InPlay:
      say("that game is being played in another window");
      return false;
    case GameFolder::Opening::Gone:
      say("that game has just ended in another window");
      return false;
    case GameFolder::Opening::Failed:
      say("the kept game cannot be opened: " + problem);
      return false;
  }
  problem = found.file->read(bytes);
  if (!problem.empty()) {
    say("the kept game cannot be read: " + problem);
    return false;
  }
  found.reading = readKeptGame(bytes);
  std::string fault(describeFault(found.reading.fault));
  // An empty description means the file read without fault. It is then played again, since
  // well-formed lines can still make a game that does not reach its last one.
  if (fault.empty()) {
    found.replayed = Playthrough::resume(found.reading.game);
    if (!found.replayed || found.replayed->over()) {
      fault = "ends before its last line";
    }
  }
  if (fault.empty()) return true;
  // Setting aside works through the open file, so it has to come before the reset that lets go of
  // it.
  const std::string aside = found.file->setAside();
  found.file.reset();
  say("a kept game " + fault +
      (aside.empty() ? "; it was removed" : "; it was set aside as " + aside));
  return false;
}
