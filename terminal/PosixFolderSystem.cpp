/*
 * Keeps the player's files in one state folder, whose path is settled at construction and stays
 * empty when the environment names none. createNew() and open() hand out a file that owns its
 * descriptor and holds an exclusive flock() on it until it is destroyed; locked() probes for that
 * lock from outside. Problems come back as text, an empty string meaning success. makeFolder() has
 * to succeed before files can be created in a folder that was missing. readFile() and writeFile()
 * take a path as given and lock nothing.
 */
#include "PosixFolderSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string problemOf(int error) { return std::strerror(error); }

// The whole of the file open as `descriptor`, from its start; empty on
// success, else what went wrong.
std::string readWhole(int descriptor, std::string& bytes) {
  // On failure the bytes read up to then stay in place, so only an empty result makes them usable.
  bytes.clear();
  constexpr auto kLargest = static_cast<off_t>(kLargestGameFile);
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return problemOf(errno);
  if (S_ISDIR(status.st_mode)) return problemOf(EISDIR);
  if (status.st_size > kLargest) return "the file is too large";
  char buffer[65536];
  for (off_t at = 0;;) {
    // pread() leaves the descriptor's own offset alone, so each call starts at byte 0 wherever an
    // earlier append() ended.
    const ssize_t count = pread(descriptor, buffer, sizeof buffer, at);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return problemOf(errno);
    if (count == 0) return {};
    bytes.append(buffer, static_cast<std::size_t>(count));
    at += count;
    // Checked again while reading, since the file can grow after fstat() gave its size.
    if (at > kLargest) return "the file is too large";
  }
}

// The folder of the player's state, as the XDG base directories name it.
std::string stateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  // A relative or empty value counts as unset, and HOME is tried next. With XDG_STATE_HOME=/s the
  // folder is /s/kings-dungeon.
  if (state != nullptr && state[0] == '/') {
    return std::string(state) + "/kings-dungeon";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return std::string(home) + "/.local/state/kings-dungeon";
}

// Owns the descriptor: closing it in the destructor also gives up the flock() taken on it, so the
// lock lasts as long as this object.
class PosixFile : public LockedFile {
 public:
  explicit PosixFile(int descriptor) : descriptor_(descriptor) {}
  ~PosixFile() override { close(descriptor_); }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  std::string read(std::string& bytes) override {
    return readWhole(descriptor_, bytes);
  }

  std::string append(std::string_view bytes) override {
    // The old end is both where writing starts and the size to cut back to when the append fails.
    const off_t end = lseek(descriptor_, 0, SEEK_END);
    if (end < 0) return problemOf(errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t count =
          write(descriptor_, bytes.data() + written, bytes.size() - written);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        // errno is saved before ftruncate(), which may overwrite it. A write that takes no bytes
        // sets no errno and is reported as a full disk.
        const int error = count < 0 ? errno : ENOSPC;
        // Half a line would make the file unreadable: it goes back.
        [[maybe_unused]] const int cut = ftruncate(descriptor_, end);
        return problemOf(error);
      }
      written += static_cast<std::size_t>(count);
    }
    // Success is reported only once the data has been flushed; if that fails, the new bytes are
    // cut off again.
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

 private:
  int descriptor_;
};

}  // namespace

PosixFolderSystem::PosixFolderSystem() : path_(stateFolder()) {}

// Makes the folder and the folders above it that are missing, for the
// player alone.
std::string PosixFolderSystem::makeFolder() {
  if (path_.empty()) return "neither XDG_STATE_HOME nor HOME names a folder";
  // Starts past the root's slash and makes one level per turn: for /a/b the parts are /a, then
  // /a/b. At the last one find() gives npos, so substr() takes the whole path. A level that exists
  // already is no error.
  for (std::size_t slash = path_.find('/', 1);;
       slash = path_.find('/', slash + 1)) {
    const std::string part = path_.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      return problemOf(errno);
    }
    if (slash == std::string::npos) break;
  }
  return {};
}

std::vector<FolderSystem::Entry> PosixFolderSystem::list() {
  std::vector<Entry> entries;
  if (path_.empty()) return entries;
  DIR* folder = opendir(path_.c_str());
  if (folder == nullptr) return entries;
  while (const dirent* entry = readdir(folder)) {
    struct stat status {};
    // A symbolic link is described itself rather than its target, so it is listed as not regular.
    // An entry that cannot be examined, perhaps removed meanwhile, is left out.
    if (fstatat(dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) !=
        0) {
      continue;
    }
    entries.push_back({entry->d_name, status.st_mtim.tv_sec,
                       status.st_mtim.tv_nsec, S_ISREG(status.st_mode)});
  }
  closedir(folder);
  return entries;
}

std::unique_ptr<LockedFile> PosixFolderSystem::createNew(
    const std::string& name, std::string& problem) {
  const std::string path = pathOf(name);
  // O_EXCL makes this fail where the name exists, so an existing file is never opened or emptied
  // here.
  const int descriptor =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor < 0) {
    problem = problemOf(errno);
    return nullptr;
  }
  // Takes ownership before locking, so that the early return below closes the descriptor too.
  auto file = std::make_unique<PosixFile>(descriptor);
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    problem = problemOf(errno);
    unlink(path.c_str());
    return nullptr;
  }
  return file;
}

std::unique_ptr<LockedFile> PosixFolderSystem::open(const std::string& name,
                                                    Opening& opening,
                                                    std::string& problem) {
  const std::string path = pathOf(name);
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) {
    opening = errno == ENOENT ? Opening::Gone : Opening::Failed;
    problem = problemOf(errno);
    return nullptr;
  }
  auto file = std::make_unique<PosixFile>(descriptor);
  // Does not wait: a conflicting lock held elsewhere gives EWOULDBLOCK at once, reported as
  // InPlay.
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    opening = errno == EWOULDBLOCK ? Opening::InPlay : Opening::Failed;
    problem = problemOf(errno);
    return nullptr;
  }
  // The game may have ended, its file gone, while this waited for it.
  struct stat opened {};
  struct stat named {};
  // The lock belongs to the opened file, not to its name. If the name now leads nowhere or to
  // another inode, the lock would guard the wrong file, so it counts as Gone, with no problem text
  // set.
  if (fstat(descriptor, &opened) != 0 || stat(path.c_str(), &named) != 0 ||
      opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
    opening = Opening::Gone;
    return nullptr;
  }
  opening = Opening::Opened;
  return file;
}

bool PosixFolderSystem::locked(const std::string& name) {
  const int descriptor =
      ::open(pathOf(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return false;
  // A shared lock conflicts with the exclusive one of a file in use, but not with another such
  // probe. Failures other than EWOULDBLOCK count as not locked.
  const bool held =
      flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(descriptor);
  return held;
}

std::string PosixFolderSystem::rename(const std::string& from,
                                      const std::string& to) {
  // An existing file named `to` is replaced in one step.
  if (std::rename(pathOf(from).c_str(), pathOf(to).c_str()) != 0) {
    return problemOf(errno);
  }
  return {};
}

void PosixFolderSystem::remove(const std::string& name) {
  unlink(pathOf(name).c_str());
}

// Flushes the folder's own entries, so that names created, renamed or removed last through a
// crash; syncing a file's data does not cover them. Failures are not reported.
void PosixFolderSystem::syncFolder() {
  const int folder = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  fsync(folder);
  close(folder);
}

unsigned long PosixFolderSystem::processId() {
  return static_cast<unsigned long>(getpid());
}

std::string PosixFolderSystem::readFile(const std::string& path,
                                        std::string& bytes) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return problemOf(errno);
  std::string problem = readWhole(descriptor, bytes);
  close(descriptor);
  return problem;
}

std::string PosixFolderSystem::writeFile(const std::string& path,
                                         std::string_view bytes) {
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) return problemOf(errno);
  int error = 0;
  while (!bytes.empty() && error == 0) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // Setting the error ends the loop; a short write just goes on with the rest.
      error = count < 0 ? errno : ENOSPC;
    } else {
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
  }
  // close() can report a write error that came late, but an earlier error takes precedence.
  if (close(descriptor) != 0 && error == 0) error = errno;
  return error == 0 ? std::string() : problemOf(error);
}
