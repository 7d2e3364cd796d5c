// A folder of kept games held in memory, for tests and the fuzzers: its
// files and their locks, the games another process plays, and game files
// outside it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FolderSystem.h"

class MemoryFolderSystem : public FolderSystem {
 public:
  // Files that another process has locked, by name.
  std::set<std::string> elsewhere;
  // Game files outside the folder, by path.
  std::map<std::string, std::string> outside;
  // Each append to a file of the folder, as written.
  std::vector<std::string> appended;
  // What fails, as a full disk or a folder that cannot be written does.
  bool appendsFail = false;
  bool renamesFail = false;

  // What the folder says of a name besides what the file holds.
  struct About {
    std::int64_t modified = 1;
    std::int64_t nanoseconds = 0;
    bool regular = true;
  };
  // Puts a file in the folder, in place of any of that name.
  void put(const std::string& name, std::string bytes, About about) {
    files_[name] = std::make_shared<Node>(Node{std::move(bytes), about});
  }
  void put(const std::string& name, std::string bytes) {
    put(name, std::move(bytes), About{});
  }
  // The folder's files whose names end in `ending`, and what they hold.
  std::map<std::string, std::string> filesEnding(
      std::string_view ending) const {
    std::map<std::string, std::string> found;
    for (const auto& [name, node] : files_) {
      if (name.ends_with(ending)) found[name] = node->bytes;
    }
    return found;
  }
  bool has(const std::string& name) const { return files_.contains(name); }
  // What the file `name` holds; nothing where there is none.
  std::string bytesOf(const std::string& name) const {
    return has(name) ? files_.at(name)->bytes : std::string();
  }

  std::string path() const override { return "memory"; }
  std::string pathOf(const std::string& name) const override {
    return "memory/" + name;
  }
  std::string makeFolder() override { return {}; }
  std::vector<Entry> list() override {
    std::vector<Entry> entries;
    for (const auto& [name, node] : files_) {
      entries.push_back({name, node->about.modified, node->about.nanoseconds,
                         node->about.regular});
    }
    return entries;
  }
  std::unique_ptr<LockedFile> createNew(const std::string& name,
                                        std::string& problem) override {
    if (files_.contains(name)) {
      problem = "File exists";
      return nullptr;
    }
    put(name, {});
    return std::make_unique<File>(*this, files_.at(name));
  }
  std::unique_ptr<LockedFile> open(const std::string& name, Opening& opening,
                                   std::string& problem) override {
    problem.clear();
    if (!files_.contains(name)) {
      opening = Opening::Gone;
      return nullptr;
    }
    if (locked(name)) {
      opening = Opening::InPlay;
      return nullptr;
    }
    opening = Opening::Opened;
    return std::make_unique<File>(*this, files_.at(name));
  }
  bool locked(const std::string& name) override {
    return elsewhere.contains(name) ||
           (files_.contains(name) && files_.at(name)->locked);
  }
  std::string rename(const std::string& from, const std::string& to) override {
    if (renamesFail) return "Permission denied";
    if (!files_.contains(from)) return "No such file or directory";
    files_[to] = files_.at(from);
    files_.erase(from);
    return {};
  }
  void remove(const std::string& name) override { files_.erase(name); }
  unsigned long processId() override { return 1; }
  std::string readFile(const std::string& path, std::string& bytes) override {
    if (!outside.contains(path)) return "No such file or directory";
    bytes = outside.at(path);
    return {};
  }
  std::string writeFile(const std::string& path,
                        std::string_view bytes) override {
    outside[path] = std::string(bytes);
    return {};
  }

 private:
  // A file, whatever it is named now.
  struct Node {
    std::string bytes;
    About about;
    bool locked = false;
  };

  class File : public LockedFile {
   public:
    File(MemoryFolderSystem& folder, std::shared_ptr<Node> node)
        : folder_(folder), node_(std::move(node)) {
      node_->locked = true;
    }
    ~File() override { node_->locked = false; }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    std::string read(std::string& bytes) override {
      bytes = node_->bytes;
      return {};
    }
    std::string append(std::string_view bytes) override {
      if (folder_.appendsFail) return "No space left on device";
      folder_.appended.emplace_back(bytes);
      node_->bytes += bytes;
      return {};
    }
    std::string truncate(std::size_t size) override {
      node_->bytes.resize(size);
      return {};
    }

   private:
    MemoryFolderSystem& folder_;
    std::shared_ptr<Node> node_;
  };

  std::map<std::string, std::shared_ptr<Node>> files_;
};
