/*
 * Keeps each game as one file in the player's state folder, found once at construction, and guards
 * it with an flock() on the descriptor its PosixGameFile owns. create() fills and locks a file
 * under a temporary name, then renames it into place; open() locks an existing one and then checks
 * that the name still leads to it. From there the returned object reads, appends, cuts, deletes or
 * sets aside, and the lock lasts until its descriptor closes. Reading and writing report failures
 * as text, empty meaning success.
 */
#include "PosixGameFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr std::string_view kGame = ".game";
constexpr std::string_view kSetAside = ".set-aside";
std::string problemOf(int error) { return std::strerror(error); }

// The whole of the file open as `descriptor`, from its start; empty on
// success, else what went wrong.
std::string readWhole(int descriptor, std::string& bytes) {
  bytes.clear();
  constexpr auto kLargest = static_cast<off_t>(kLargestGameFile);
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return problemOf(errno);
  if (S_ISDIR(status.st_mode)) return problemOf(EISDIR);
  // Refuses a large file before reading a byte. The check in the loop catches one that grows after
  // this, since `at` counts what was really read.
  if (status.st_size > kLargest) return "the file is too large";
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t count = pread(descriptor, buffer, sizeof buffer, at);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return problemOf(errno);
    if (count == 0) return {};
    bytes.append(buffer, static_cast<std::size_t>(count));
    at += count;
    if (at > kLargest) return "the file is too large";
  }
}

// The folder of the player's state, as the XDG base directories name it.
std::string stateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // Only an absolute path counts: XDG_STATE_HOME=state is passed over for HOME. With neither
  // absolute, the empty result makes list() find nothing and create() refuse.
  if (state != nullptr && state[0] == '/') {
    return std::string(state) + "/kings-dungeon";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.local/state/kings-dungeon";
}

// Makes `path` and the folders above it that are missing, for the player
// alone; 0 or the errno.
int makeFolders(const std::string& path) {
  // The search starts at 1 to pass the leading slash: /a/b gives /a, then, with no slash left, the
  // whole of /a/b. A folder already there counts as made.
  for (std::size_t slash = path.find('/', 1);;
       slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (slash == std::string::npos) break;
  }
  return 0;
}

// Puts a renamed entry itself on the disk, which fdatasync() on the file does not promise. A
// failure goes unreported.
void syncFolder(const std::string& path) {
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
}

// Owns the descriptor and with it the lock, so it is not copied: a second owner would close the
// descriptor again. After remove() or setAside() the descriptor is -1 and the object has no file
// left.
class PosixGameFile : public GameFile {
 public:
  PosixGameFile(int descriptor, std::string folder, std::string name)
      : descriptor_(descriptor),
        folder_(std::move(folder)),
        name_(std::move(name)) {}
  ~PosixGameFile() override {
    if (descriptor_ >= 0) close(descriptor_);
  }
  PosixGameFile(const PosixGameFile&) = delete;
  PosixGameFile& operator=(const PosixGameFile&) = delete;

  std::string read(std::string& bytes) override {
    return readWhole(descriptor_, bytes);
  }

  std::string append(std::string_view bytes) override {
    // The end is both the place to write and the length to go back to: with 500 bytes kept, a
    // write that fails after 20 more is cut back to 500.
    const off_t end = lseek(descriptor_, 0, SEEK_END);
    if (end < 0) return problemOf(errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t count =
          write(descriptor_, bytes.data() + written, bytes.size() - written);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        const int error = count < 0 ? errno : ENOSPC;
        // Half a line would make the file unreadable: it goes back.
        [[maybe_unused]] const int cut = ftruncate(descriptor_, end);
        return problemOf(error);
      }
      written += static_cast<std::size_t>(count);
    }
    // A line that may not be on the disk is cut off too, as the caller is told it failed. errno is
    // saved first because ftruncate() may change it.
    if (fdatasync(descriptor_) != 0) {
      const int error = errno;
      [[maybe_unused]] const int cut = ftruncate(descriptor_, end);
      return problemOf(error);
    }
    return {};
  }

  std::string truncate(std::size_t size) override {
    if (ftruncate(descriptor_, static_cast<off_t>(size)) != 0 ||
        fdatasync(descriptor_) != 0) {
      return problemOf(errno);
    }
    return {};
  }

  void remove() override {
    // The name goes while the lock is still held, so a process that gets the lock next finds in
    // open() that the game is gone.
    unlink(path().c_str());
    close(descriptor_);
    descriptor_ = -1;
  }

  std::string setAside() override {
    std::string aside = path();
    // Swaps the ending: 17-42.game becomes 17-42.set-aside, which list() does not show. The name
    // must end in .game, as only the length is used here.
    aside.replace(aside.size() - kGame.size(), kGame.size(), kSetAside);
    const bool moved = rename(path().c_str(), aside.c_str()) == 0;
    if (!moved) unlink(path().c_str());
    close(descriptor_);
    descriptor_ = -1;
    return moved ? aside : std::string();
  }

 private:
  std::string path() const { return folder_ + "/" + name_; }

  int descriptor_;
  std::string folder_;
  std::string name_;
};

}  // namespace

PosixGameFolder::PosixGameFolder(bool keeping)
    : keeping_(keeping), path_(stateFolder()) {}

std::vector<FolderEntry> PosixGameFolder::list() { return listEnding(kGame); }

std::vector<FolderEntry> PosixGameFolder::listEnding(std::string_view ending) {
  std::vector<FolderEntry> entries;
  if (path_.empty()) return entries;
  DIR* folder = opendir(path_.c_str());
  if (folder == nullptr) return entries;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    // Passes over a bare .game, and a .game.new that create() has not finished.
    if (name.size() <= ending.size() || !name.ends_with(ending)) continue;
    struct stat status {};
    // Links are judged as links and so left out, in step with O_NOFOLLOW in open().
    if (fstatat(dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) !=
            0 ||
        !S_ISREG(status.st_mode)) {
      continue;
    }
    entries.push_back(
        {std::string(name), status.st_mtim.tv_sec, status.st_mtim.tv_nsec});
  }
  closedir(folder);
  return entries;
}

std::unique_ptr<GameFile> PosixGameFolder::create(std::string_view head,
                                                  std::string& problem) {
  if (path_.empty()) {
    problem = "neither XDG_STATE_HOME nor HOME names a folder";
    return nullptr;
  }
  if (const int error = makeFolders(path_); error != 0) {
    problem = problemOf(error);
    return nullptr;
  }
  // Written and locked under a name of its own, then put among the games
  // whole.
  // The time and the process: no two games share them.
  char stamp[48];
  // Process 4321 at second 1700000000 gives 1700000000-0000004321.
  std::snprintf(stamp, sizeof stamp, "%lld-%010ld",
                static_cast<long long>(std::time(nullptr)),
                static_cast<long>(getpid()));
  const std::string name = stamp + std::string(kGame);
  const std::string pending = path_ + "/" + name + ".new";
  const int descriptor =
      ::open(pending.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    problem = problemOf(errno);
    return nullptr;
  }
  auto file = std::make_unique<PosixGameFile>(descriptor, path_, name);
  // The lock belongs to the open file, not to its name, so it survives the rename and the game is
  // already locked when list() can first show it.
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    problem = problemOf(errno);
  } else {
    problem = file->append(head);
  }
  if (problem.empty() &&
      rename(pending.c_str(), (path_ + "/" + name).c_str()) != 0) {
    problem = problemOf(errno);
  }
  if (!problem.empty()) {
    unlink(pending.c_str());
    return nullptr;
  }
  syncFolder(path_);
  return file;
}

std::unique_ptr<GameFile> PosixGameFolder::open(const std::string& name,
                                                Opening& opening,
                                                std::string& problem) {
  const std::string path = path_ + "/" + name;
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) {
    opening = errno == ENOENT ? Opening::Gone : Opening::Failed;
    problem = problemOf(errno);
    return nullptr;
  }
  auto file = std::make_unique<PosixGameFile>(descriptor, path_, name);
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    opening = errno == EWOULDBLOCK ? Opening::InPlay : Opening::Failed;
    problem = problemOf(errno);
    return nullptr;
  }
  // The game may have ended, its file gone, while this waited for it.
  struct stat opened {};
  struct stat named {};
  // A lock on a file deleted or renamed between open() and flock() would guard nothing that others
  // reach by this name, so device and inode must both agree.
  if (fstat(descriptor, &opened) != 0 || stat(path.c_str(), &named) != 0 ||
      opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
    opening = Opening::Gone;
    return nullptr;
  }
  opening = Opening::Opened;
  return file;
}

bool PosixGameFolder::inPlay(const std::string& name) {
  const int descriptor =
      ::open((path_ + "/" + name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return false;
  // Asks for a shared lock, which the playing process's exclusive one refuses but another asker's
  // does not; closing gives it up at once.
  const bool held =
      flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(descriptor);
  return held;
}

void PosixGameFolder::pruneSetAside(std::size_t kept) {
  std::vector<FolderEntry> aside = listEnding(kSetAside);
  if (aside.size() <= kept) return;
  // Newest first, so the first `kept` stay: of five with `kept` at 2, indexes 2 to 4 go.
  std::ranges::sort(aside, [](const FolderEntry& a, const FolderEntry& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    return a.nanoseconds > b.nanoseconds;
  });
  for (std::size_t i = kept; i < aside.size(); ++i) {
    unlink((path_ + "/" + aside[i].name).c_str());
  }
}

std::string PosixGameFolder::readFile(const std::string& path,
                                      std::string& bytes) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return problemOf(errno);
  std::string problem = readWhole(descriptor, bytes);
  close(descriptor);
  return problem;
}

std::string PosixGameFolder::writeFile(const std::string& path,
                                       std::string_view bytes) {
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return problemOf(errno);
  int error = 0;
  while (!bytes.empty() && error == 0) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      error = count < 0 ? errno : ENOSPC;
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
  }
  // close() can report a write that failed late, but it does not displace an earlier error.
  if (close(descriptor) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : problemOf(error);
}
