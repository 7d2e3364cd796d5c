#include "WindowsCommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "CodePage.h"
#include "Console.h"
#include "ConsoleHold.h"
#include "ConsoleState.h"

namespace {

constexpr int kStandardOutput = 1;

// On a console, the characters; elsewhere, the bytes of the ANSI code page.
int writeMessage(int descriptor, std::string_view text) {
  const std::wstring wide = fromUtf8(text);
  HANDLE console =
      descriptor == kStandardOutput ? consoleOutput() : consoleError();
  if (console != nullptr) {
    DWORD written = 0;
    return wide.empty() || WriteConsoleW(console, wide.data(),
                                         static_cast<DWORD>(wide.size()),
                                         &written, nullptr)
               ? 0
               : EIO;
  }
  const std::string bytes = toAnsiCodePage(wide);
  std::string_view left = bytes;
  while (!left.empty()) {
    const auto chunk =
        static_cast<unsigned>(std::min<std::size_t>(left.size(), 1u << 30));
    const auto count = write(descriptor, left.data(), chunk);
    if (count < 0 && errno == EINTR) continue;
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

// A file dropped on the program arrives as its argument.
std::string aboutArgument(std::string_view argument) {
  if (!namesAFile(argument)) return {};
  const std::string file = "\"" + std::string(argument) + "\"";
  return "That is a file; the game opens no files. To play the\n"
         "commands written in one, give it as the game's input.\n"
         "In a Command Prompt:\n"
         "  kings-dungeon < " +
         file +
         "\n"
         "In PowerShell:\n"
         "  Get-Content " +
         file + " | .\\kings-dungeon\n";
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
          .aboutArgument = aboutArgument,
          .writeMessage = writeMessage};
}

std::vector<std::string> utf8Arguments(int argc, wchar_t* argv[]) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(toUtf8(argv[i]));
  return arguments;
}
