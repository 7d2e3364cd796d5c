// The terminal edition's folder of kept games: $XDG_STATE_HOME/kings-dungeon
// (by default ~/.local/state/kings-dungeon), each game locked with flock()
// by the process that plays it, each line on the disk (fdatasync) before the
// game acts on it.
#pragma once

#include "FolderSystem.h"

class PosixFolderSystem : public FolderSystem {
 public:
  PosixFolderSystem();

  std::string path() const override { return path_; }
  std::string pathOf(const std::string& name) const override {
    return path_ + "/" + name;
  }
  std::string makeFolder() override;
  std::vector<Entry> list() override;
  std::unique_ptr<LockedFile> createNew(const std::string& name,
                                        std::string& problem) override;
  std::unique_ptr<LockedFile> open(const std::string& name, Opening& opening,
                                   std::string& problem) override;
  bool locked(const std::string& name) override;
  std::string rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  void syncFolder() override;
  unsigned long processId() override;
  std::string readFile(const std::string& path, std::string& bytes) override;
  std::string writeFile(const std::string& path,
                        std::string_view bytes) override;

 private:
  std::string path_;
};
