/*
 * Carries out the work on the game folder through a FolderSystem and hands out each opened game as
 * a GameFile that owns its lock. The ending of a name decides what a file counts as, since
 * listEnding goes by it. A rename is therefore what puts a new game among the kept ones in create,
 * and what takes one out in setAside.
 */
#include "GameFolder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

GameFile::GameFile(FolderSystem& system, std::string name,
                   std::unique_ptr<LockedFile> file)
    : system_(system), name_(std::move(name)), file_(std::move(file)) {}

void GameFile::remove() {
  // The name goes while the lock is still held. Afterwards file_ is null, so this object must not
  // be read or written again.
  system_.remove(name_);
  file_.reset();
}

std::string GameFile::setAside() {
  std::string aside = name_;
  // Counts on name_ ending in kGame: "17-0000000042.game" becomes "17-0000000042.set-aside".
  aside.replace(aside.size() - GameFolder::kGame.size(),
                GameFolder::kGame.size(), GameFolder::kSetAside);
  const bool moved = system_.rename(name_, aside).empty();
  if (!moved) system_.remove(name_);
  file_.reset();
  return moved ? system_.pathOf(aside) : std::string();
}

std::vector<FolderEntry> GameFolder::listEnding(std::string_view ending) {
  std::vector<FolderEntry> entries;
  for (FolderSystem::Entry& entry : system_.list()) {
    // A name that is nothing but the ending is passed over too.
    if (!entry.regular || entry.name.size() <= ending.size() ||
        !entry.name.ends_with(ending)) {
      continue;
    }
    entries.push_back(
        {std::move(entry.name), entry.modified, entry.nanoseconds});
  }
  return entries;
}

std::unique_ptr<GameFile> GameFolder::create(std::string_view head,
                                             std::string& problem) {
  problem = system_.makeFolder();
  if (!problem.empty()) return nullptr;
  // Written and locked under a name of its own, then put among the games
  // whole.
  // The time and the process: no two games share them.
  char stamp[48];
  // At time 1700000000, process 42 gives "1700000000-0000000042".
  std::snprintf(stamp, sizeof stamp, "%lld-%010lu",
                static_cast<long long>(std::time(nullptr)),
                system_.processId());
  const std::string name = stamp + std::string(kGame);
  const std::string pending = name + ".new";
  std::unique_ptr<LockedFile> file = system_.createNew(pending, problem);
  if (!file) return nullptr;
  problem = file->append(head);
  // Renamed with the lock held, so the game is already in play when it first shows in the list.
  if (problem.empty()) problem = system_.rename(pending, name);
  if (!problem.empty()) {
    file.reset();
    system_.remove(pending);
    return nullptr;
  }
  system_.syncFolder();
  return std::make_unique<GameFile>(system_, name, std::move(file));
}

std::unique_ptr<GameFile> GameFolder::open(const std::string& name,
                                           Opening& opening,
                                           std::string& problem) {
  std::unique_ptr<LockedFile> file = system_.open(name, opening, problem);
  if (!file) return nullptr;
  return std::make_unique<GameFile>(system_, name, std::move(file));
}

void GameFolder::pruneSetAside(std::size_t kept) {
  std::vector<FolderEntry> aside = listEnding(kSetAside);
  if (aside.size() <= kept) return;
  // Newest first, so everything from index `kept` on is the oldest: with five files and `kept` 2,
  // indices 2 to 4 go.
  std::ranges::sort(aside, [](const FolderEntry& a, const FolderEntry& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    return a.nanoseconds > b.nanoseconds;
  });
  for (std::size_t i = kept; i < aside.size(); ++i) {
    system_.remove(aside[i].name);
  }
}
