// The Windows edition's folder of kept games: %LOCALAPPDATA%\King's Dungeon,
// each game locked with LockFileEx by the process that plays it (on a byte
// far past its end, so that other processes can still read it), each line on
// the disk (FlushFileBuffers) before the game acts on it.
#pragma once

#include <string>

#include "FolderSystem.h"

class WindowsFolderSystem : public FolderSystem {
 public:
  WindowsFolderSystem();

  std::string path() const override;
  std::string pathOf(const std::string& name) const override;
  std::string makeFolder() override;
  std::vector<Entry> list() override;
  std::unique_ptr<LockedFile> createNew(const std::string& name,
                                        std::string& problem) override;
  std::unique_ptr<LockedFile> open(const std::string& name, Opening& opening,
                                   std::string& problem) override;
  bool locked(const std::string& name) override;
  std::string rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  unsigned long processId() override;
  std::string readFile(const std::string& path, std::string& bytes) override;
  std::string writeFile(const std::string& path,
                        std::string_view bytes) override;

 private:
  std::wstring pathTo(const std::string& name) const;

  std::wstring path_;
};
