/*
 * Supplies the handlers a command line calls on Windows: they show messages and stories, test
 * whether an argument names a file, and hold the console window. `windowsCommandLineStyle` hands
 * them out together in one struct, and they run when its receiver calls them. Both writers ask for
 * a console handle first and fall back to bytes when there is none.
 */
#include "WindowsCommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <memory>

#include "CodePage.h"
#include "Console.h"
#include "ConsoleHold.h"
#include "ConsoleOutput.h"
#include "ConsoleState.h"
#include "DescriptorOutput.h"

namespace {

constexpr int kStandardOutput = 1;

// On a console, the characters; elsewhere, the bytes of the ANSI code page.
int writeMessage(int descriptor, std::string_view text) {
  const std::wstring wide = fromUtf8(text);
  HANDLE console =
      descriptor == kStandardOutput ? consoleOutput() : consoleError();
  if (console != nullptr) {
    DWORD written = 0;
    // Empty text succeeds without a call. A refused write is reported as EIO, since WriteConsoleW
    // does not set errno.
    return wide.empty() || WriteConsoleW(console, wide.data(),
                                         static_cast<DWORD>(wide.size()),
                                         &written, nullptr)
               ? 0
               : EIO;
  }
  const std::string bytes = toAnsiCodePage(wide);
  std::string_view left = bytes;
  while (!left.empty()) {
    // `write` returns its count as an int, so a chunk stays at 2^30 bytes or less and the count
    // cannot overflow into a negative one.
    const auto chunk =
        static_cast<unsigned>(std::min<std::size_t>(left.size(), 1u << 30));
    const auto count = write(descriptor, left.data(), chunk);
    if (count < 0 && errno == EINTR) continue;
    // A count of 0 ends as EIO, or the loop would go round with nothing taken from `left`.
    if (count <= 0) return count < 0 ? errno : EIO;
    left.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

bool namesAFile(std::string_view argument) {
  const DWORD attributes = GetFileAttributesW(fromUtf8(argument).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A story on a console in its characters (from the game's Windows-1252, in
// which the console's lines are kept too); elsewhere its bytes, which are
// the ANSI code page's of a Western Windows.
int writeStory(const std::vector<Transcript::Piece>& story) {
  std::unique_ptr<DeviceOutput> device;
  if (HANDLE console = consoleOutput()) {
    device = std::make_unique<ConsoleOutput>(std::cout, console);
  } else {
    device = std::make_unique<DescriptorOutput>(std::cout, kStandardOutput);
  }
  for (const Transcript::Piece& piece : story) std::cout << piece.text;
  // Flushed before the error is read, so that a failure on the last buffered text is not missed.
  std::cout.flush();
  return device->error();
}

void holdWindow() {
  const ConsoleState console(consoleInput(), consoleOutput());
  holdOwnConsole();
}

}  // namespace

CommandLineStyle windowsCommandLineStyle() {
  return {.moreHelpWords = {"/?", "-?"},
          .readMore = "Read more in README.txt, beside kings-dungeon.exe",
          .afterMistake = holdWindow,
          .afterUsage = holdWindow,
          .writeMessage = writeMessage,
          .takesGameFile = namesAFile,
          .writeStory = writeStory};
}

std::vector<std::string> utf8Arguments(int argc, wchar_t* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(toUtf8(argv[i]));
  return arguments;
}
