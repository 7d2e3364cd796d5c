// A test helper on Wine's console: sets the console's code pages to 850
// and its title to "probe", reports its modes, code pages and title, runs the
// program given on its command line in the same console, and reports them again
// with the program's exit status. It outlives Ctrl-C itself.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL WINAPI outlive(DWORD) { return TRUE; }

void report(const char* when) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  GetConsoleMode(input, &inputMode);
  GetConsoleMode(output, &outputMode);
  wchar_t title[256] = L"";
  GetConsoleTitleW(title, 256);
  std::printf("\nprobe %s: input %lx output %lx code pages %u %u title '%ls'\n",
              when, inputMode, outputMode, GetConsoleCP(), GetConsoleOutputCP(),
              title);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  const int first = 1;
  if (first >= argc) {
    std::fprintf(stderr, "usage: console_probe PROGRAM [ARGUMENT]...\n");
    return 2;
  }
  SetConsoleCtrlHandler(outlive, TRUE);
  SetConsoleCP(850);
  SetConsoleOutputCP(850);
  SetConsoleTitleW(L"probe");
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD inputMode = 0;
  GetConsoleMode(input, &inputMode);
  SetConsoleMode(input, inputMode | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
  report("before");
  std::string command;
  for (int i = first; i < argc; ++i) {
    command += std::string(i > first ? " \"" : "\"") + argv[i] + "\"";
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                      nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "console_probe: cannot run %s\n", command.c_str());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  report("after");
  std::printf("\nprobe: status %lu\n", status);
  std::fflush(stdout);
  return 0;
}
