// Fuzzes the game file and its reader: any bytes, as the file of a kept game
// found by --continue or --undo, and as a game file given to them. Checked
// for every input:
// - the reader gives a game or a fault; a game file it reads is written back
//   as the same bytes (the file is what the game itself would have kept),
//   and a game the page kept as JSON reads as the same game once written
//   anew; each line fits the game's limit and holds no line end;
// - going on with a kept file either resumes the game, its seed and lines as
//   read (with --undo, all before its last command, and the file cut to
//   match, as taking the command back in the game itself leaves it), the
//   file still kept and held; or sets the file aside, its bytes intact, no
//   longer among the kept games. Never both, never neither. A kept file of
//   JSON is none the folder keeps: it is set aside;
// - going on with it as a game file resumes the same game as a new kept
//   game and leaves the file as it was, or leaves every kept game as it
//   was.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameFolder.h"
#include "KeptGame.h"
#include "KeptGames.h"
#include "MemoryFolderSystem.h"
#include "PageJsonGame.h"
#include "Playthrough.h"
#include "Property.h"
#include "TypedLine.h"

namespace {

// Whether a kept game goes on: played again from its seed and lines, it
// takes them all (it may have ended with the last).
bool resumes(const std::unique_ptr<Playthrough>& replayed) {
  return replayed != nullptr;
}

// The same bytes as a game file given to --continue=FILE or --undo=FILE:
// the game goes on as a new kept game, the file untouched; or nothing is
// kept at all.
void checkFile(const std::string& bytes, bool undo,
               const std::unique_ptr<Playthrough>& replayed,
               const std::function<std::string()>& input) {
  MemoryFolderSystem system;
  GameFolder folder(system, true);
  system.outside["given.kdgame"] = bytes;
  std::optional<GameStart> start = KeptGames(folder).resume(
      GameChoice{.number = 0, .file = "given.kdgame"}, undo);
  const auto games = system.filesEnding(GameFolder::kGame);
  checkProperty(system.outside["given.kdgame"] == bytes &&
                    system.filesEnding(GameFolder::kSetAside).empty(),
                "a game file is only read", input);
  if (!start) {
    checkProperty(games.empty(), "a game file refused keeps nothing", input);
    checkProperty(!resumes(replayed) || (undo && !replayed->lastCommand()),
                  "only a game file that does not resume is refused", input);
    return;
  }
  checkProperty(resumes(replayed), "a game file that resumes was read", input);
  checkProperty(
      games.size() == 1 && games.begin()->second == keptGameText(start->kept),
      "a game file goes on as a new kept game of its lines", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  // The first byte chooses --continue or --undo; the rest is the file.
  if (size == 0) return 0;
  const bool undo = (data[0] & 1) != 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto input = [&] {
    return std::string(undo ? "--undo: " : "--continue: ") + quoted(bytes);
  };

  const KeptGameReading reading = readKeptGame(bytes);
  const bool read = reading.fault == KeptGameReading::Fault::None;
  const bool json = looksLikePageJson(bytes);
  if (read && json) {
    const KeptGameReading anew = readKeptGame(keptGameText(reading.game));
    checkProperty(anew.fault == KeptGameReading::Fault::None &&
                      anew.game.seed == reading.game.seed &&
                      anew.game.lines == reading.game.lines,
                  "a game the page kept reads the same written anew", input);
    checkProperty(reading.lineStarts.empty(),
                  "the page's game has no lines in a file to cut", input);
  } else if (read) {
    checkProperty(keptGameText(reading.game) == bytes,
                  "a game read is written back as the same bytes", input);
    checkProperty(reading.lineStarts.size() == reading.game.lines.size(),
                  "each line has its start", input);
  } else {
    checkProperty(!describeFault(reading.fault).empty(),
                  "a fault is said in words", input);
  }
  for (std::size_t i = 0; read && i < reading.game.lines.size(); ++i) {
    const std::string& line = reading.game.lines[i];
    checkProperty(
        line.size() <= kLongestLine && line.find('\n') == std::string::npos &&
            (json || bytes.compare(reading.lineStarts[i], line.size() + 1,
                                   line + "\n") == 0),
        "a line read is whole, fits and starts where it says", input);
  }

  checkFile(bytes, undo, read ? Playthrough::resume(reading.game) : nullptr,
            input);

  MemoryFolderSystem system;
  GameFolder folder(system, true);
  system.put("kept.game", bytes);
  std::optional<GameStart> start = KeptGames(folder).resume(GameChoice{}, undo);
  const bool kept = system.has("kept.game");
  const bool aside = system.has("kept.set-aside");
  const std::unique_ptr<Playthrough> replayed =
      read && !json ? Playthrough::resume(reading.game) : nullptr;
  if (start) {
    checkProperty(read && !json && kept && !aside && folder.inPlay("kept.game"),
                  "a game resumed was read, and stays kept and held", input);
    checkProperty(resumes(replayed), "a game resumed waits for the player",
                  input);
    std::vector<std::string> lines = reading.game.lines;
    if (undo) {
      const std::optional<std::size_t> last = replayed->lastCommand();
      checkProperty(last.has_value(),
                    "a game taken back had a command to take back", input);
      lines.resize(*last);
      const std::optional<std::vector<std::string>> taken =
          replayed->takeBack();
      checkProperty(taken && replayed->kept().lines == lines &&
                        replayed->reply().wait == Reply::Wait::Line,
                    "--undo leaves the game as taking its last command back "
                    "does",
                    input);
    }
    checkProperty(
        start->kept.seed == reading.game.seed && start->kept.lines == lines,
        "a game resumes from its seed and lines", input);
    checkProperty(system.bytesOf("kept.game") == keptGameText(start->kept),
                  "the kept file holds the game as it goes on", input);
  } else if (aside) {
    checkProperty(!kept && system.bytesOf("kept.set-aside") == bytes,
                  "a file set aside keeps its bytes, and goes", input);
    checkProperty(!resumes(replayed),
                  "only a file that does not resume is set aside", input);
  } else {
    // Left as it is: only --undo of a game with no move to take back.
    checkProperty(undo && kept && read &&
                      system.bytesOf("kept.game") == bytes &&
                      resumes(replayed) && !replayed->lastCommand(),
                  "a file neither resumed nor set aside is a game with no "
                  "move to take back, left as it was",
                  input);
  }
  return 0;
}
