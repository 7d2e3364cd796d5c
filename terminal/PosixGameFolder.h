// The terminal edition's kept games: files in $XDG_STATE_HOME/kings-dungeon
// (by default ~/.local/state/kings-dungeon), each locked with flock() by the
// process that plays it, each line on the disk (fdatasync) before the game
// acts on it.
#pragma once

#include "GameFolder.h"

class PosixGameFolder : public GameFolder {
 public:
  // Keeps the games played now where `keeping` (standard input is a
  // terminal).
  explicit PosixGameFolder(bool keeping);

  bool keeping() const override { return keeping_; }
  std::string path() const override { return path_; }
  std::vector<FolderEntry> list() override;
  std::unique_ptr<GameFile> create(std::string_view head,
                                   std::string& problem) override;
  std::unique_ptr<GameFile> open(const std::string& name, Opening& opening,
                                 std::string& problem) override;
  bool inPlay(const std::string& name) override;
  void pruneSetAside(std::size_t kept) override;
  std::string readFile(const std::string& path, std::string& bytes) override;
  std::string writeFile(const std::string& path,
                        std::string_view bytes) override;

 private:
  std::vector<FolderEntry> listEnding(std::string_view ending);

  bool keeping_;
  std::string path_;
};
