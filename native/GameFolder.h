// Where a native edition keeps its games: a folder of files, one a game,
// each locked by the process that plays it. The system's side (paths,
// locks, writes that reach the disk) is the edition's; what is kept and when
// is KeptGames'.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// No kept game or game file comes near this size; a larger file is not
// read into memory.
inline constexpr std::size_t kLargestGameFile = 64 << 20;

// One kept game's file, locked for as long as this lives.
class GameFile {
 public:
  virtual ~GameFile() = default;

  // The whole file; empty on success, else what went wrong.
  virtual std::string read(std::string& bytes) = 0;
  // Adds `bytes` at the end, on the disk before it returns; empty on
  // success, else what went wrong (the file is then as it was, where the
  // system lets it be).
  virtual std::string append(std::string_view bytes) = 0;
  // Cuts the file to `size` bytes, on the disk before it returns.
  virtual std::string truncate(std::size_t size) = 0;
  // The file goes (a game let go when newer ones are kept).
  virtual void remove() = 0;
  // Moves the file out of the kept games, under a name that says it was set
  // aside; returns where it went (empty where it could not be moved: it is
  // then removed).
  virtual std::string setAside() = 0;
};

// A kept game in the folder.
struct FolderEntry {
  std::string name;
  // When it was last written: seconds since 1970, and the nanoseconds
  // after them, which tell apart games written within one second.
  std::int64_t modified = 0;
  std::int64_t nanoseconds = 0;
};

class GameFolder {
 public:
  enum class Opening { Opened, InPlay, Gone, Failed };

  virtual ~GameFolder() = default;

  // True when the games played now are kept: their input is a person at a
  // terminal or console, not a pipe or a file.
  virtual bool keeping() const = 0;
  // The folder, for messages; empty where there is no place for it.
  virtual std::string path() const = 0;
  // The kept games, in no particular order.
  virtual std::vector<FolderEntry> list() = 0;
  // A new game's file, made (with the folder) and locked, holding `head`
  // before it is seen among the kept games; null with the reason in
  // `problem`.
  virtual std::unique_ptr<GameFile> create(std::string_view head,
                                           std::string& problem) = 0;
  // Opens and locks a kept game. InPlay: another process holds it; Gone:
  // it went while it was opened; Failed: `problem` says why.
  virtual std::unique_ptr<GameFile> open(const std::string& name,
                                         Opening& opening,
                                         std::string& problem) = 0;
  // Whether another process plays the game now.
  virtual bool inPlay(const std::string& name) = 0;
  // Removes the files set aside but the newest `kept`.
  virtual void pruneSetAside(std::size_t kept) = 0;

  // A game file anywhere (a path the player gave): read whole, not locked;
  // empty on success, else what went wrong.
  virtual std::string readFile(const std::string& path, std::string& bytes) = 0;
  // Writes a game file anywhere, in place of what it held; empty on
  // success, else what went wrong.
  virtual std::string writeFile(const std::string& path,
                                std::string_view bytes) = 0;
};
