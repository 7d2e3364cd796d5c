// Fuzzes the kept games' file and its reader: any bytes, as the file of a
// kept game found by --continue or --undo. Checked for every input:
// - the reader gives a game or a fault, and a game it reads is written back
//   as the same bytes (the file is what the game itself would have kept);
//   each of its lines fits the game's limit and holds no line end;
// - going on with it either resumes the game, its seed and lines as read
//   (with --undo, all before its last command, and the file cut to match,
//   as taking the command back in the game itself leaves it), the file
//   still kept and held; or sets the file aside, its bytes intact, no
//   longer among the kept games. Never both, never neither.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KeptGame.h"
#include "KeptGames.h"
#include "MemoryGameFolder.h"
#include "Playthrough.h"
#include "Property.h"
#include "TypedLine.h"

namespace {

// Whether a kept game goes on: played again from its seed and lines, it
// waits for the player (a line, or the key of its pause when it has none).
bool resumes(const std::unique_ptr<Playthrough>& replayed) {
  return replayed && !replayed->over();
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
  if (read) {
    checkProperty(keptGameText(reading.game) == bytes,
                  "a game read is written back as the same bytes", input);
    checkProperty(reading.lineStarts.size() == reading.game.lines.size(),
                  "each line has its start", input);
    for (std::size_t i = 0; i < reading.game.lines.size(); ++i) {
      const std::string& line = reading.game.lines[i];
      checkProperty(
          line.size() <= kLongestLine && line.find('\n') == std::string::npos &&
              bytes.compare(reading.lineStarts[i], line.size() + 1,
                            line + "\n") == 0,
          "a line read is whole, fits and starts where it says", input);
    }
  } else {
    checkProperty(!describeFault(reading.fault).empty(),
                  "a fault is said in words", input);
  }

  MemoryGameFolder folder;
  folder.games["kept"] = bytes;
  std::optional<GameStart> start = KeptGames(folder).resume(1, undo);
  const bool kept = folder.games.contains("kept");
  const bool aside = folder.setAside.contains("kept");
  const std::unique_ptr<Playthrough> replayed =
      read ? Playthrough::resume(reading.game) : nullptr;
  if (start) {
    checkProperty(read && kept && !aside && folder.inPlay("kept"),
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
    checkProperty(folder.games["kept"] == keptGameText(start->kept),
                  "the kept file holds the game as it goes on", input);
  } else if (aside) {
    checkProperty(!kept && folder.setAside["kept"] == bytes,
                  "a file set aside keeps its bytes, and goes", input);
    checkProperty(!resumes(replayed),
                  "only a file that does not resume is set aside", input);
  } else {
    // Left as it is: only --undo of a game with no move to take back.
    checkProperty(undo && kept && read && folder.games["kept"] == bytes &&
                      resumes(replayed) && !replayed->lastCommand(),
                  "a file neither resumed nor set aside is a game with no "
                  "move to take back, left as it was",
                  input);
  }
  return 0;
}
