/*
 * Keeps each game as a ".game" file in one folder and controls who may play it. `create` and
 * `open` return a `WindowsGameFile` that holds an exclusive lock until it is closed, and `inPlay`
 * tests that lock from outside. A game leaves the list when its file is removed or set aside under
 * another ending, and `pruneSetAside` limits how many of those remain. Failures are reported as
 * text, empty meaning success.
 */
#include "WindowsGameFolder.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "CodePage.h"

namespace {

// The ending decides what a file is: `list` finds only names ending in ".game", so files set aside
// and those still named ".game.new" stay out of it.
const std::wstring kGame = L".game";
const std::wstring kSetAside = L".set-aside";
// The byte that is locked: far past any kept game's end.
constexpr DWORD kLockHigh = 0x7fffffff;

// The system's words for an error, in UTF-8 as every message of the game.
std::string problemOf(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string problem = length > 0 ? toUtf8(std::wstring_view(text, length))
                                   : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  // Takes off the line break and full stop that end a system message, so that callers can put the
  // words in a sentence of their own.
  while (!problem.empty() &&
         (problem.back() == '\n' || problem.back() == '\r' ||
          problem.back() == ' ' || problem.back() == '.')) {
    problem.pop_back();
  }
  return problem;
}

std::string lastProblem() { return problemOf(GetLastError()); }

// The time and the process: no two games share them.
std::string stamp(std::time_t time, DWORD process) {
  // Time 1700000000 and process 4321 give "1700000000-0000004321". The longest result is 20
  // characters, a dash, 10 digits and the closing null, 32 in all, so 48 is enough.
  char text[48];
  std::snprintf(text, sizeof text, "%lld-%010lu", static_cast<long long>(time),
                static_cast<unsigned long>(process));
  return text;
}

std::wstring stateFolder() {
  wchar_t buffer[MAX_PATH * 2];
  const DWORD length =
      GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH * 2);
  // Zero means unset or empty; 520 or more means the buffer was too small and its content is not
  // usable. The empty path returned then makes `create` report a problem and the listing come out
  // empty.
  if (length == 0 || length >= MAX_PATH * 2) return {};
  return std::wstring(buffer, length) + L"\\King's Dungeon";
}

HANDLE openFile(const std::wstring& path, DWORD access, DWORD disposition) {
  // FILE_SHARE_DELETE is what lets `create`, `remove` and `setAside` rename or delete a file while
  // its handle is open. Read and write sharing let other processes get as far as testing the lock.
  return CreateFileW(path.c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool lockFile(HANDLE file) {
  OVERLAPPED at{};
  // The lock covers one byte at an offset whose high half is `kLockHigh`. Locks on Windows bar
  // other handles from reading the locked range, so a byte beyond the content leaves the game
  // itself readable.
  at.OffsetHigh = kLockHigh;
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY,
                    0, 1, 0, &at) != 0;
}

bool moveTo(HANDLE file, std::int64_t offset, DWORD from) {
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  return SetFilePointerEx(file, distance, nullptr, from) != 0;
}

// The whole of `file`, from its start; empty on success, else what went
// wrong.
std::string readWhole(HANDLE file, std::string& bytes) {
  bytes.clear();
  if (!moveTo(file, 0, FILE_BEGIN)) return lastProblem();
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &count, nullptr)) {
      return lastProblem();
    }
    if (count == 0) return {};
    bytes.append(buffer, count);
    if (bytes.size() > kLargestGameFile) return "the file is too large";
  }
}

// Holds the handle, and with it the lock, plus the path under which the game is listed. `remove`
// and `setAside` close the handle and mark it INVALID_HANDLE_VALUE so that the destructor does not
// close it twice; `read`, `append` and `truncate` must not be called after them.
class WindowsGameFile : public GameFile {
 public:
  WindowsGameFile(HANDLE file, std::wstring path)
      : file_(file), path_(std::move(path)) {}
  ~WindowsGameFile() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  WindowsGameFile(const WindowsGameFile&) = delete;
  WindowsGameFile& operator=(const WindowsGameFile&) = delete;

  std::string read(std::string& bytes) override {
    return readWhole(file_, bytes);
  }

  std::string append(std::string_view bytes) override {
    // New bytes go to the end as measured now, wherever the last call left the file pointer. The
    // same value undoes a failed write: a file of 200 bytes that took 30 of 50 goes from 230 back
    // to 200.
    LARGE_INTEGER end;
    if (!GetFileSizeEx(file_, &end) ||
        !moveTo(file_, end.QuadPart, FILE_BEGIN)) {
      return lastProblem();
    }
    DWORD written = 0;
    const bool wrote =
        WriteFile(file_, bytes.data(), static_cast<DWORD>(bytes.size()),
                  &written, nullptr) != 0 &&
        written == bytes.size() && FlushFileBuffers(file_) != 0;
    if (wrote) return {};
    // Read before the undoing calls below, which may set an error of their own. It can be 0 after
    // a short write, which is then reported as a full disk.
    const DWORD error = GetLastError();
    // Half a line would make the file unreadable: it goes back.
    if (moveTo(file_, end.QuadPart, FILE_BEGIN)) SetEndOfFile(file_);
    return problemOf(error != 0 ? error : ERROR_DISK_FULL);
  }

  std::string truncate(std::size_t size) override {
    if (!moveTo(file_, static_cast<std::int64_t>(size), FILE_BEGIN) ||
        !SetEndOfFile(file_) || !FlushFileBuffers(file_)) {
      return lastProblem();
    }
    return {};
  }

  void remove() override {
    // Deleted while the lock is still held, so no other process can take up the game in between.
    DeleteFileW(path_.c_str());
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
  }

  std::string setAside() override {
    std::wstring aside = path_;
    // Swaps the ending: "1700000000-0000004321.game" becomes "1700000000-0000004321.set-aside".
    // The path must be at least as long as ".game", or the subtraction would wrap round.
    aside.replace(aside.size() - kGame.size(), kGame.size(), kSetAside);
    const bool moved = MoveFileExW(path_.c_str(), aside.c_str(), 0) != 0;
    // If the new name is taken or the move fails otherwise, the game is deleted instead, and the
    // empty string returned tells the caller that nothing was kept.
    if (!moved) DeleteFileW(path_.c_str());
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    return moved ? toUtf8(aside) : std::string();
  }

 private:
  HANDLE file_;
  std::wstring path_;
};

}  // namespace

WindowsGameFolder::WindowsGameFolder(bool keeping)
    : keeping_(keeping), path_(stateFolder()) {}

std::string WindowsGameFolder::path() const { return toUtf8(path_); }

std::vector<FolderEntry> WindowsGameFolder::list() { return listEnding(kGame); }

std::vector<FolderEntry> WindowsGameFolder::listEnding(
    const std::wstring& ending) {
  std::vector<FolderEntry> entries;
  if (path_.empty()) return entries;
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileW((path_ + L"\\*" + ending).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    // The system's pattern ignores case, so the ending is compared again exactly: "A.GAME" is
    // passed over. So are folders and a file named just ".game", which has nothing before its
    // ending.
    const std::wstring name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        name.size() <= ending.size() ||
        name.compare(name.size() - ending.size(), ending.size(), ending) != 0) {
      continue;
    }
    ULARGE_INTEGER time;
    // Both halves make one 64-bit count. 116444736010000000 steps are 11644473601 seconds since
    // 1601, which is second 1 of 1970, with no nanoseconds over.
    time.LowPart = found.ftLastWriteTime.dwLowDateTime;
    time.HighPart = found.ftLastWriteTime.dwHighDateTime;
    // 100-nanosecond steps since 1601.
    const auto seconds =
        static_cast<std::int64_t>(time.QuadPart / 10000000ull) - 11644473600;
    const auto nanoseconds =
        static_cast<std::int64_t>(time.QuadPart % 10000000ull) * 100;
    entries.push_back({toUtf8(name), seconds, nanoseconds});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

std::unique_ptr<GameFile> WindowsGameFolder::create(std::string_view head,
                                                    std::string& problem) {
  if (path_.empty()) {
    problem = "LOCALAPPDATA names no folder";
    return nullptr;
  }
  if (!CreateDirectoryW(path_.c_str(), nullptr) &&
      GetLastError() != ERROR_ALREADY_EXISTS) {
    problem = lastProblem();
    return nullptr;
  }
  // Written and locked under a name of its own, then put among the games
  // whole.
  const std::wstring name =
      fromUtf8(stamp(std::time(nullptr), GetCurrentProcessId())) + kGame;
  const std::wstring path = path_ + L"\\" + name;
  const std::wstring pending = path + L".new";
  const HANDLE handle =
      openFile(pending, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  if (handle == INVALID_HANDLE_VALUE) {
    problem = lastProblem();
    return nullptr;
  }
  // The file object gets the final path although the file still has its pending name. The handle
  // and its lock stay with the file through the move, so nothing needs reopening.
  auto file = std::make_unique<WindowsGameFile>(handle, path);
  // Lock, then head, then move: each step runs only if the one before it succeeded. By the time
  // the game can be listed it is locked and its head is on the disk. The move has no replace flag,
  // so it fails if a game of that name exists.
  problem = lockFile(handle) ? file->append(head) : lastProblem();
  if (problem.empty() && !MoveFileExW(pending.c_str(), path.c_str(), 0)) {
    problem = lastProblem();
  }
  if (!problem.empty()) {
    // The handle is closed before the pending file is deleted. `path` is left alone, as it may
    // belong to another game.
    file.reset();
    DeleteFileW(pending.c_str());
    return nullptr;
  }
  return file;
}

std::unique_ptr<GameFile> WindowsGameFolder::open(const std::string& name,
                                                  Opening& opening,
                                                  std::string& problem) {
  const std::wstring path = path_ + L"\\" + fromUtf8(name);
  const HANDLE handle =
      openFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A file whose deletion is pending answers "access denied", so that error is taken as gone
    // too.
    opening = error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED
                  ? Opening::Gone
                  : Opening::Failed;
    problem = problemOf(error);
    return nullptr;
  }
  auto file = std::make_unique<WindowsGameFile>(handle, path);
  // When the lock is refused, returning destroys `file`, which closes the handle. Only a lock
  // violation means that someone is playing; other errors are plain failures.
  if (!lockFile(handle)) {
    const DWORD error = GetLastError();
    opening = error == ERROR_LOCK_VIOLATION ? Opening::InPlay : Opening::Failed;
    problem = problemOf(error);
    return nullptr;
  }
  opening = Opening::Opened;
  return file;
}

bool WindowsGameFolder::inPlay(const std::string& name) {
  const HANDLE handle =
      openFile(path_ + L"\\" + fromUtf8(name), GENERIC_READ, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // The test asks for a shared lock, which needs no more than read access and is refused while a
  // player holds the exclusive one. A game that cannot be opened counts as not in play.
  OVERLAPPED at{};
  at.OffsetHigh = kLockHigh;
  const bool locked =
      LockFileEx(handle, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
  CloseHandle(handle);  // lets go of the lock
  return !locked && GetLastError() == ERROR_LOCK_VIOLATION;
}

void WindowsGameFolder::pruneSetAside(std::size_t kept) {
  std::vector<FolderEntry> aside = listEnding(kSetAside);
  if (aside.size() <= kept) return;
  // Newest first, with nanoseconds deciding between files of the same second. With `kept` 3 and
  // five files, indexes 3 and 4, the two oldest, are deleted; with `kept` 0 all of them are.
  std::ranges::sort(aside, [](const FolderEntry& a, const FolderEntry& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    return a.nanoseconds > b.nanoseconds;
  });
  for (std::size_t i = kept; i < aside.size(); ++i) {
    DeleteFileW((path_ + L"\\" + fromUtf8(aside[i].name)).c_str());
  }
}

std::string WindowsGameFolder::readFile(const std::string& path,
                                        std::string& bytes) {
  // Other handles may go on writing meanwhile, so a game in play can be read too.
  const HANDLE file = CreateFileW(
      fromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastProblem();
  std::string problem = readWhole(file, bytes);
  CloseHandle(file);
  return problem;
}

std::string WindowsGameFolder::writeFile(const std::string& path,
                                         std::string_view bytes) {
  // Opened without sharing, so it fails if the file is open for reading or writing elsewhere.
  // Existing content is dropped on opening.
  const HANDLE file =
      CreateFileW(fromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr,
                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastProblem();
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                nullptr) != 0 &&
      written == bytes.size();
  std::string problem = wrote ? std::string() : lastProblem();
  // The handle is closed whether or not the write succeeded, and an error on closing does not hide
  // an earlier one.
  if (!CloseHandle(file) && problem.empty()) problem = lastProblem();
  return problem;
}
