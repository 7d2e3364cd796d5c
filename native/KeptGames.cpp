#include "KeptGames.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "GameFolder.h"
#include "KeptGame.h"
#include "Playthrough.h"

namespace {

std::string localTime(std::int64_t seconds) {
  const auto when = static_cast<std::time_t>(seconds);
  const std::tm* local = std::localtime(&when);
  if (local == nullptr) return "?";
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local) == 0) {
    return "?";
  }
  return text;
}

// "1 move", "12 moves".
std::string moves(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " move" : " moves");
}

}  // namespace

// A game found and played again out of sight: a kept game, locked, with its
// file, or a game file (no file is held).
struct KeptGames::Found {
  std::unique_ptr<GameFile> file;
  KeptGameReading reading;
  std::unique_ptr<Playthrough> replayed;
};

GameStart KeptGames::startNew(unsigned seed) {
  GameStart start;
  start.kept.seed = seed;
  start.record = keepNew(start.kept);
  return start;
}

// Keeps `game` as a new kept game, letting go of those beyond the newest
// kKeptAside; null where games are not kept, or this one cannot be (said).
std::unique_ptr<GameRecord> KeptGames::keepNew(const KeptGame& game) {
  if (!folder_.keeping()) return nullptr;
  const std::vector<FolderEntry> games = newestFirst();
  for (std::size_t i = kKeptAside; i < games.size(); ++i) {
    GameFolder::Opening opening;
    std::string problem;
    if (auto file = folder_.open(games[i].name, opening, problem)) {
      file->remove();
    }
  }
  folder_.pruneSetAside(kKeptAside);
  std::string problem;
  std::unique_ptr<GameFile> file = folder_.create(keptGameText(game), problem);
  if (!file) {
    const std::string where = folder_.path();
    say_("this game cannot be kept" +
         (where.empty() ? std::string() : " in " + where) + ": " + problem);
    return nullptr;
  }
  return std::make_unique<GameRecord>(std::move(file), true, say_);
}

std::optional<GameStart> KeptGames::resume(const GameChoice& which, bool undo) {
  Found found;
  if (!find(which,
            undo ? "there is no kept game to take a move back in"
                 : "there is no kept game to continue",
            found)) {
    return std::nullopt;
  }
  GameStart start;
  start.kept = std::move(found.reading.game);
  if (undo) {
    const std::optional<std::size_t> last = found.replayed->lastCommand();
    if (!last) {
      say_("the kept game has no move to take back");
      return std::nullopt;
    }
    start.kept.lines.resize(*last);
    if (found.file && folder_.keeping()) {
      const std::string problem =
          found.file->truncate(found.reading.lineStarts[*last]);
      if (!problem.empty()) {
        say_("the move cannot be taken back in the kept game: " + problem);
        return std::nullopt;
      }
    }
  }
  if (!which.file.empty()) {
    // A game file goes on as a kept game of this machine; the file stays.
    start.record = keepNew(start.kept);
  } else {
    start.record = std::make_unique<GameRecord>(std::move(found.file),
                                                folder_.keeping(), say_);
  }
  return start;
}

int KeptGames::story(
    const GameChoice& which,
    const std::function<int(const std::vector<Transcript::Piece>&)>& write) {
  Found found;
  if (!find(which, "there is no kept game to tell", found)) return 2;
  Transcript story;
  const std::unique_ptr<Playthrough> told =
      Playthrough::resume(found.reading.game, &story);
  story.reply(told->reply());
  const KeptGame& game = found.reading.game;
  say_("the story of seed " + std::to_string(game.seed) + ", " +
       moves(told->moves()) + (told->over() ? ", ended" : ""));
  const int error = write(story.take());
  return error == 0 ? 0 : 1;
}

int KeptGames::exportGame(const GameChoice& which, const std::string& path,
                          std::ostream& out) {
  Found found;
  if (!find(which, "there is no kept game to export", found)) return 2;
  const std::string text = keptGameText(found.reading.game);
  if (path == "-") {
    out << text;
    out.flush();
    return out ? 0 : 1;
  }
  const std::string problem = folder_.writeFile(path, text);
  if (!problem.empty()) {
    say_("cannot write '" + path + "': " + problem);
    return 1;
  }
  return 0;
}

int KeptGames::list(std::ostream& out) {
  std::size_t number = 0;
  for (const auto& [name, modified, nanoseconds] : newestFirst()) {
    std::string about;
    if (folder_.inPlay(name)) {
      about = "(being played in another window)";
    } else {
      Found found;
      if (!check(name, found)) continue;
      about = "seed " + std::to_string(found.reading.game.seed) + "  " +
              moves(found.replayed->moves()) + "  " + found.replayed->room() +
              (found.replayed->over() ? "  (ended)" : "");
    }
    out << ++number << "  " << localTime(modified) << "  " << about << '\n';
  }
  if (number == 0) out << "No kept games.\n";
  out.flush();
  return 0;
}

std::vector<FolderEntry> KeptGames::newestFirst() {
  std::vector<FolderEntry> entries = folder_.list();
  std::ranges::sort(entries, [](const FolderEntry& a, const FolderEntry& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    if (a.nanoseconds != b.nanoseconds) return a.nanoseconds > b.nanoseconds;
    return a.name > b.name;
  });
  return entries;
}

// Finds the game `which`, read and played again; false after saying why
// there is none (`none` where no game is kept at all).
bool KeptGames::find(const GameChoice& which, const char* none, Found& found) {
  if (which.file.empty()) return findKept(which.number, none, found);
  std::string bytes;
  const std::string problem = folder_.readFile(which.file, bytes);
  if (!problem.empty()) {
    say_("cannot read '" + which.file + "': " + problem);
    return false;
  }
  found.reading = readKeptGame(bytes);
  const std::string fault = replay(found);
  if (fault.empty()) return true;
  say_("'" + which.file + "' " + fault);
  return false;
}

bool KeptGames::findKept(std::size_t number, const char* none, Found& found) {
  const std::vector<FolderEntry> games = newestFirst();
  if (games.empty()) {
    say_(none);
    return false;
  }
  if (number < 1 || number > games.size()) {
    say_("there is no kept game " + std::to_string(number) +
         " (--list-games lists them)");
    return false;
  }
  return check(games[number - 1].name, found);
}

// Opens, locks, reads and replays the kept game `name`; a game that cannot
// go on is set aside. False after saying why.
bool KeptGames::check(const std::string& name, Found& found) {
  GameFolder::Opening opening;
  std::string problem;
  found.file = folder_.open(name, opening, problem);
  switch (opening) {
    case GameFolder::Opening::Opened:
      break;
    case GameFolder::Opening::InPlay:
      say_("that game is being played in another window");
      return false;
    case GameFolder::Opening::Gone:
      say_("that game has just ended in another window");
      return false;
    case GameFolder::Opening::Failed:
      say_("the kept game cannot be opened: " + problem);
      return false;
  }
  std::string bytes;
  problem = found.file->read(bytes);
  if (!problem.empty()) {
    say_("the kept game cannot be read: " + problem);
    return false;
  }
  found.reading = readKeptGame(bytes);
  // Only a kept file of today's format can be taken back in place.
  if (found.reading.fault == KeptGameReading::Fault::None &&
      found.reading.lineStarts.size() != found.reading.game.lines.size()) {
    found.reading.fault = KeptGameReading::Fault::NotAGame;
  }
  const std::string fault = replay(found);
  if (fault.empty()) return true;
  const std::string aside = found.file->setAside();
  found.file.reset();
  say_("a kept game " + fault +
       (aside.empty() ? "; it was removed" : "; it was set aside as " + aside));
  return false;
}

// Plays the game read into `found` again, out of sight; what is wrong with
// it ("is damaged"), or nothing.
std::string KeptGames::replay(Found& found) {
  std::string_view fault;
  found.replayed = Playthrough::resume(found.reading, fault);
  return std::string(fault);
}
