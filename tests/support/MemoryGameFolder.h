// A folder of kept games held in memory, for tests and the fuzzer: the
// files, the ones set aside and which are in play elsewhere.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "GameFolder.h"

// Keeps each game's bytes in a map by name and hands out File objects that work on that map
// directly, so an append shows there at once. A File holds its game's name in `held` from
// construction to destruction, and open() and inPlay() consult that set together with `elsewhere`,
// which nothing here fills. Files refer back to the folder and must not outlive it.
class MemoryGameFolder : public GameFolder {
 public:
  std::map<std::string, std::string> games;
  std::map<std::string, std::string> setAside;
  // Games another process plays.
  std::set<std::string> elsewhere;
  // Games this process has open.
  std::set<std::string> held;
  bool keepingNow = true;
  std::int64_t clock = 1;

  bool keeping() const override { return keepingNow; }
  std::string path() const override { return "memory"; }
  std::vector<FolderEntry> list() override {
    std::vector<FolderEntry> entries;
    for (const auto& [name, bytes] : games) entries.push_back({name, clock, 0});
    return entries;
  }
  std::unique_ptr<GameFile> create(std::string_view head,
                                   std::string& problem) override {
    const std::string name = "game" + std::to_string(games.size() + 1);
    games[name] = std::string(head);
    problem.clear();
    return std::make_unique<File>(*this, name);
  }
  std::unique_ptr<GameFile> open(const std::string& name, Opening& opening,
                                 std::string& problem) override {
    problem.clear();
    if (!games.contains(name)) {
      opening = Opening::Gone;
      return nullptr;
    }
    // A second open() in this process is refused too: after create() makes "game1", opening
    // "game1" gives InPlay until that File is destroyed.
    if (elsewhere.contains(name) || held.contains(name)) {
      opening = Opening::InPlay;
      return nullptr;
    }
    opening = Opening::Opened;
    return std::make_unique<File>(*this, name);
  }
  bool inPlay(const std::string& name) override {
    return elsewhere.contains(name) || held.contains(name);
  }
  void pruneSetAside(std::size_t) override {}
  // Game files outside the folder, by path.
  std::map<std::string, std::string> files;
  std::string readFile(const std::string& path, std::string& bytes) override {
    if (!files.contains(path)) return "No such file or directory";
    bytes = files.at(path);
    return {};
  }
  std::string writeFile(const std::string& path,
                        std::string_view bytes) override {
    files[path] = std::string(bytes);
    return {};
  }

 private:
  class File : public GameFile {
   public:
    File(MemoryGameFolder& folder, std::string name)
        : folder_(folder), name_(std::move(name)) {
      folder_.held.insert(name_);
    }
    // Releases only the name: the game's bytes stay in `games` unless remove() or setAside() took
    // them out.
    ~File() override { folder_.held.erase(name_); }
    std::string read(std::string& bytes) override {
      // at() throws for a missing name, so read(), append() and truncate() need the game still in
      // `games`: none may follow remove() or setAside().
      bytes = folder_.games.at(name_);
      return {};
    }
    std::string append(std::string_view bytes) override {
      folder_.games.at(name_) += bytes;
      return {};
    }
    std::string truncate(std::size_t size) override {
      folder_.games.at(name_).resize(size);
      return {};
    }
    void remove() override { folder_.games.erase(name_); }
    std::string setAside() override {
      // The copy comes first, since erasing drops the bytes. "game1" is kept in the map under
      // "game1", while the caller is told "game1.set-aside".
      folder_.setAside[name_] = folder_.games.at(name_);
      folder_.games.erase(name_);
      return name_ + ".set-aside";
    }

   private:
    MemoryGameFolder& folder_;
    std::string name_;
  };
};
