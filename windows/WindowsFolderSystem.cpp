/*
 * Keeps files in one folder under LOCALAPPDATA and gives them out as locked, open files.
 * `createNew` and `open` both take an exclusive lock on one far byte and return a `WindowsFile`
 * that owns the handle, so the lock lasts as long as that object. `locked` tests the same byte
 * from outside. Failures travel as text, an empty string meaning success, and names are UTF-8
 * outside and UTF-16 towards the system.
 */
#include "WindowsFolderSystem.h"

#include <windows.h>

#include <cstdint>

#include "CodePage.h"

namespace {

// The byte that is locked: far past any kept game's end.
constexpr DWORD kLockHigh = 0x7fffffff;

// The system's words for an error, in UTF-8 as every message of the game.
std::string problemOf(DWORD error) {
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address here,
  // hence the cast below and the LocalFree. Inserts are ignored because no arguments are passed
  // for them.
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string problem = length > 0 ? toUtf8(std::wstring_view(text, length))
                                   : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
  // is denied", which fits inside a longer sentence.
  while (!problem.empty() &&
         (problem.back() == '\n' || problem.back() == '\r' ||
          problem.back() == ' ' || problem.back() == '.')) {
    problem.pop_back();
  }
  return problem;
}

// Call it straight after the call that failed, because a later system call may replace the
// thread's last error.
std::string lastProblem() { return problemOf(GetLastError()); }

std::wstring stateFolder() {
  wchar_t buffer[MAX_PATH * 2];
  const DWORD length =
      GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH * 2);
  // A value that does not fit makes the call return the size it needs, which is at least the 520
  // characters of the buffer. That case and an unset variable both give an empty path, which
  // `makeFolder` and `list` check for.
  if (length == 0 || length >= MAX_PATH * 2) return {};
  return std::wstring(buffer, length) + L"\\King's Dungeon";
}

HANDLE openFile(const std::wstring& path, DWORD access, DWORD disposition) {
  // Sharing everything lets other processes open a file that is being played, so that the lock,
  // not a sharing violation, decides who has it. FILE_SHARE_DELETE also allows it to be renamed
  // while open.
  return CreateFileW(path.c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool lockFile(HANDLE file) {
  // For a lock, OVERLAPPED carries only the offset: the high half is set, the low half is 0, and
  // one byte is locked. Windows allows locks past the end of a file, so the file does not grow.
  // The call returns at once if another handle holds the byte.
  OVERLAPPED at{};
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
    // Checked after each block, so `bytes` goes over the limit by at most one buffer of 65536
    // bytes before reading stops. A file of exactly the limit passes.
    if (bytes.size() > kLargestGameFile) return "the file is too large";
  }
}

// Owns its handle: closing it in the destructor also releases the lock, so copying is ruled out,
// as two owners would close the same handle.
class WindowsFile : public LockedFile {
 public:
  explicit WindowsFile(HANDLE file) : file_(file) {}
  ~WindowsFile() override { CloseHandle(file_); }
  WindowsFile(const WindowsFile&) = delete;
  WindowsFile& operator=(const WindowsFile&) = delete;

  std::string read(std::string& bytes) override {
    return readWhole(file_, bytes);
  }

  std::string append(std::string_view bytes) override {
    // The end is measured on each call because `read` and `truncate` move the same file pointer.
    // It is also the size to go back to: if 15 of 40 bytes reach a file of 120, it is cut from 135
    // to 120 again. Success is reported only after the flush.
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
    // Kept now, since the calls that undo the write may change it.
    const DWORD error = GetLastError();
    // Half a line would make the file unreadable: it goes back.
    if (moveTo(file_, end.QuadPart, FILE_BEGIN)) SetEndOfFile(file_);
    // A short write can count as a success for the system and leave no error, so 0 is reported as
    // a full disk.
    return problemOf(error != 0 ? error : ERROR_DISK_FULL);
  }

  // SetEndOfFile cuts at the file pointer, so the move must come first. A `size` past the end
  // would lengthen the file instead.
  std::string truncate(std::size_t size) override {
    if (!moveTo(file_, static_cast<std::int64_t>(size), FILE_BEGIN) ||
        !SetEndOfFile(file_) || !FlushFileBuffers(file_)) {
      return lastProblem();
    }
    return {};
  }

 private:
  HANDLE file_;
};

}  // namespace

WindowsFolderSystem::WindowsFolderSystem() : path_(stateFolder()) {}

std::string WindowsFolderSystem::path() const { return toUtf8(path_); }

std::wstring WindowsFolderSystem::pathTo(const std::string& name) const {
  return path_ + L"\\" + fromUtf8(name);
}

std::string WindowsFolderSystem::pathOf(const std::string& name) const {
  return toUtf8(pathTo(name));
}

std::string WindowsFolderSystem::makeFolder() {
  if (path_.empty()) return "LOCALAPPDATA names no folder";
  // Only the last part of the path is created, so the LOCALAPPDATA folder itself must exist. A
  // folder left from an earlier run counts as success.
  if (!CreateDirectoryW(path_.c_str(), nullptr) &&
      GetLastError() != ERROR_ALREADY_EXISTS) {
    return lastProblem();
  }
  return {};
}

// The pattern matches everything, so subfolders, "." and ".." are listed too, with false as their
// last field. A missing or unreadable folder gives an empty list.
std::vector<FolderSystem::Entry> WindowsFolderSystem::list() {
  std::vector<Entry> entries;
  if (path_.empty()) return entries;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    // The time comes in two 32-bit halves. 116444736005000000 steps are 11644473600 whole seconds,
    // which become 0 at the start of 1970, and 5000000 steps over, which become 500000000
    // nanoseconds.
    ULARGE_INTEGER time;
    time.LowPart = found.ftLastWriteTime.dwLowDateTime;
    time.HighPart = found.ftLastWriteTime.dwHighDateTime;
    // 100-nanosecond steps since 1601.
    const auto seconds =
        static_cast<std::int64_t>(time.QuadPart / 10000000ull) - 11644473600;
    const auto nanoseconds =
        static_cast<std::int64_t>(time.QuadPart % 10000000ull) * 100;
    entries.push_back(
        {toUtf8(found.cFileName), seconds, nanoseconds,
         (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return entries;
}

std::unique_ptr<LockedFile> WindowsFolderSystem::createNew(
    const std::string& name, std::string& problem) {
  const std::wstring path = pathTo(name);
  // CREATE_NEW fails if the name is taken, so an existing file is never opened or emptied here.
  const HANDLE handle =
      openFile(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  if (handle == INVALID_HANDLE_VALUE) {
    problem = lastProblem();
    return nullptr;
  }
  auto file = std::make_unique<WindowsFile>(handle);
  if (!lockFile(handle)) {
    problem = lastProblem();
    // Closes the handle first, so that the deletion does not have to wait for it.
    file.reset();
    DeleteFileW(path.c_str());
    return nullptr;
  }
  return file;
}

std::unique_ptr<LockedFile> WindowsFolderSystem::open(const std::string& name,
                                                      Opening& opening,
                                                      std::string& problem) {
  const HANDLE handle =
      openFile(pathTo(name), GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Windows also answers "access denied" for a file whose deletion is still pending, so both
    // errors count as gone.
    opening = error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED
                  ? Opening::Gone
                  : Opening::Failed;
    problem = problemOf(error);
    return nullptr;
  }
  auto file = std::make_unique<WindowsFile>(handle);
  if (!lockFile(handle)) {
    const DWORD error = GetLastError();
    opening = error == ERROR_LOCK_VIOLATION ? Opening::InPlay : Opening::Failed;
    problem = problemOf(error);
    return nullptr;
  }
  opening = Opening::Opened;
  return file;
}

bool WindowsFolderSystem::locked(const std::string& name) {
  const HANDLE handle = openFile(pathTo(name), GENERIC_READ, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // A shared lock is asked for, so two processes that test at the same moment do not refuse each
  // other, while the exclusive lock of a player refuses both. A file that cannot be opened counts
  // as not locked.
  OVERLAPPED at{};
  at.OffsetHigh = kLockHigh;
  const bool free =
      LockFileEx(handle, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
  CloseHandle(handle);  // lets go of the lock
  return !free && GetLastError() == ERROR_LOCK_VIOLATION;
}

std::string WindowsFolderSystem::rename(const std::string& from,
                                        const std::string& to) {
  // Without flags the move fails if `to` exists, so no other file is overwritten.
  if (!MoveFileExW(pathTo(from).c_str(), pathTo(to).c_str(), 0)) {
    return lastProblem();
  }
  return {};
}

void WindowsFolderSystem::remove(const std::string& name) {
  DeleteFileW(pathTo(name).c_str());
}

unsigned long WindowsFolderSystem::processId() { return GetCurrentProcessId(); }

std::string WindowsFolderSystem::readFile(const std::string& path,
                                          std::string& bytes) {
  // `path` is used as given, not looked up in the folder. Write sharing is needed to read a game
  // in play, whose player holds a handle with write access.
  const HANDLE file = CreateFileW(
      fromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastProblem();
  std::string problem = readWhole(file, bytes);
  CloseHandle(file);
  return problem;
}

std::string WindowsFolderSystem::writeFile(const std::string& path,
                                           std::string_view bytes) {
  // No sharing means the open fails while another handle is reading or writing the file.
  // CREATE_ALWAYS empties an existing file at once, before anything is written.
  const HANDLE file =
      CreateFileW(fromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr,
                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastProblem();
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                nullptr) != 0 &&
      written == bytes.size();
  // The first failure is the one reported; an error on closing counts only if the write went well.
  std::string problem = wrote ? std::string() : lastProblem();
  if (!CloseHandle(file) && problem.empty()) problem = lastProblem();
  return problem;
}
