// The system's side of the folder where a native edition keeps its games:
// the folder, its files, their locks and writes that reach the disk, one
// implementation a platform (PosixFolderSystem, WindowsFolderSystem; one in
// memory for the tests). Files of the folder are named in UTF-8, without the
// folder. What is kept there, under which names and for how long, is
// GameFolder's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// No kept game or game file comes near this size; a larger file is not
// read into memory.
inline constexpr std::size_t kLargestGameFile = 64 << 20;

// A file of the folder, open and locked for as long as this lives.
class LockedFile {
 public:
  virtual ~LockedFile() = default;

  // The whole file, from its start; empty on success, else what went wrong.
  virtual std::string read(std::string& bytes) = 0;
  // Adds `bytes` at the end, on the disk before it returns; empty on
  // success, else what went wrong (the file is then as it was, where the
  // system lets it be).
  virtual std::string append(std::string_view bytes) = 0;
  // Cuts the file to `size` bytes, on the disk before it returns.
  virtual std::string truncate(std::size_t size) = 0;
};

class FolderSystem {
 public:
  enum class Opening { Opened, InPlay, Gone, Failed };

  // A name in the folder.
  struct Entry {
    std::string name;
    // When it was last written: seconds since 1970, and the nanoseconds
    // after them.
    std::int64_t modified = 0;
    std::int64_t nanoseconds = 0;
    // A plain file: no folder, no link.
    bool regular = false;
  };

  virtual ~FolderSystem() = default;

  // The folder, for messages; empty where there is no place for it.
  virtual std::string path() const = 0;
  // Where the file `name` is, for messages.
  virtual std::string pathOf(const std::string& name) const = 0;
  // Makes the folder where it is missing; empty on success, else what went
  // wrong (also where there is no place for it).
  virtual std::string makeFolder() = 0;
  // What the folder holds, in no particular order; nothing where there is
  // no folder.
  virtual std::vector<Entry> list() = 0;
  // Makes the file `name`, which is not there yet, and locks it; null with
  // the reason in `problem` (a file made but not locked is removed again).
  virtual std::unique_ptr<LockedFile> createNew(const std::string& name,
                                                std::string& problem) = 0;
  // Opens and locks the file `name`. InPlay: another process holds it;
  // Gone: it is not there, or went while it was opened; Failed: `problem`
  // says why.
  virtual std::unique_ptr<LockedFile> open(const std::string& name,
                                           Opening& opening,
                                           std::string& problem) = 0;
  // Whether the file `name` is locked, by another process or through
  // another opening.
  virtual bool locked(const std::string& name) = 0;
  // Renames `from` to `to`, a file of the folder; empty on success, else
  // what went wrong.
  virtual std::string rename(const std::string& from,
                             const std::string& to) = 0;
  virtual void remove(const std::string& name) = 0;
  // The folder's names as they are now on the disk (a rename kept).
  virtual void syncFolder() {}
  // This process's number: no two processes running at once share it.
  virtual unsigned long processId() = 0;

  // A file anywhere (a path the player gave): read whole, not locked;
  // empty on success, else what went wrong.
  virtual std::string readFile(const std::string& path, std::string& bytes) = 0;
  // Writes a file anywhere, in place of what it held; empty on success,
  // else what went wrong.
  virtual std::string writeFile(const std::string& path,
                                std::string_view bytes) = 0;
};
