// Where a native edition keeps its games: a folder of files, one a game,
// each locked by the process that plays it. What is kept there and how is
// here, once: a new game written under a name of its own and put among the
// games whole, the games listed, one that cannot go on set aside, the oldest
// set aside let go. The system's side (paths, locks, writes that reach the
// disk) is the edition's FolderSystem; which games are kept, and when, is
// KeptGames'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FolderSystem.h"

// One kept game's file, locked for as long as this lives.
class GameFile {
 public:
  GameFile(FolderSystem& system, std::string name,
           std::unique_ptr<LockedFile> file);

  // The whole file; empty on success, else what went wrong.
  std::string read(std::string& bytes) { return file_->read(bytes); }
  // Adds `bytes` at the end, on the disk before it returns; empty on
  // success, else what went wrong (the file is then as it was, where the
  // system lets it be).
  std::string append(std::string_view bytes) { return file_->append(bytes); }
  // Cuts the file to `size` bytes, on the disk before it returns.
  std::string truncate(std::size_t size) { return file_->truncate(size); }
  // The file goes (a game let go when newer ones are kept).
  void remove();
  // Moves the file out of the kept games, under a name that says it was set
  // aside; returns where it went (empty where it could not be moved: it is
  // then removed).
  std::string setAside();

 private:
  FolderSystem& system_;
  std::string name_;
  std::unique_ptr<LockedFile> file_;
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
  using Opening = FolderSystem::Opening;

  // Keeps the games played now where `keeping` (their input is a person at
  // a terminal or console, not a pipe or a file).
  GameFolder(FolderSystem& system, bool keeping)
      : system_(system), keeping_(keeping) {}

  // True when the games played now are kept.
  bool keeping() const { return keeping_; }
  // The folder, for messages; empty where there is no place for it.
  std::string path() const { return system_.path(); }
  // The kept games, in no particular order.
  std::vector<FolderEntry> list() { return listEnding(kGame); }
  // A new game's file, made (with the folder) and locked, holding `head`
  // before it is seen among the kept games; null with the reason in
  // `problem`.
  std::unique_ptr<GameFile> create(std::string_view head, std::string& problem);
  // Opens and locks a kept game. InPlay: another process holds it; Gone:
  // it went while it was opened; Failed: `problem` says why.
  std::unique_ptr<GameFile> open(const std::string& name, Opening& opening,
                                 std::string& problem);
  // Whether another process plays the game now.
  bool inPlay(const std::string& name) { return system_.locked(name); }
  // Removes the files set aside but the newest `kept`.
  void pruneSetAside(std::size_t kept);

  // A game file anywhere (a path the player gave): read whole, not locked;
  // empty on success, else what went wrong.
  std::string readFile(const std::string& path, std::string& bytes) {
    return system_.readFile(path, bytes);
  }
  // Writes a game file anywhere, in place of what it held; empty on
  // success, else what went wrong.
  std::string writeFile(const std::string& path, std::string_view bytes) {
    return system_.writeFile(path, bytes);
  }

  // How the names of kept games and of those set aside end.
  static constexpr std::string_view kGame = ".game";
  static constexpr std::string_view kSetAside = ".set-aside";

 private:
  std::vector<FolderEntry> listEnding(std::string_view ending);

  FolderSystem& system_;
  bool keeping_;
};
