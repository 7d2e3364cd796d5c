// The Windows edition's kept games: files in %LOCALAPPDATA%\King's Dungeon,
// each locked with LockFileEx by the process that plays it (on a byte far
// past its end, so that other processes can still read it), each line on
// the disk (FlushFileBuffers) before the game acts on it.
#pragma once

#include <string>

#include "GameFolder.h"

class WindowsGameFolder : public GameFolder {
 public:
  // Keeps the games played now where `keeping` (standard input is a
  // console).
  explicit WindowsGameFolder(bool keeping);

  bool keeping() const override { return keeping_; }
  std::string path() const override;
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
  std::vector<FolderEntry> listEnding(const std::wstring& ending);

  bool keeping_;
  std::wstring path_;
};
