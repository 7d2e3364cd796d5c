// Replays fuzz inputs through the fuzz target without libFuzzer, so that every
// build runs the kept inputs as regression tests.
//
//   fuzz_replay FILE-OR-DIRECTORY...
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size);

namespace {

// Names the input being replayed when a property check aborts on it;
// written ahead, since the handler may only write.
std::string abortNotice;

void nameInputAndAbort(int signal) {
  const ssize_t written =
      write(STDERR_FILENO, abortNotice.data(), abortNotice.size());
  static_cast<void>(written);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// False when the file cannot be read: an input that is not there would
// otherwise pass as an empty one.
bool replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "fuzz_replay: cannot read " << file << '\n';
    return false;
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  if (in.bad()) {
    std::cerr << "fuzz_replay: cannot read " << file << '\n';
    return false;
  }
  abortNotice = "fuzz_replay: aborted on " + file.string() + '\n';
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                         bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    if (!std::filesystem::is_directory(path)) {
      files.push_back(path);
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  std::signal(SIGABRT, nameInputAndAbort);
  for (const auto& file : files) {
    if (!replay(file)) return 1;
  }
  std::cout << "replayed " << files.size() << " inputs\n";
  return files.empty() ? 1 : 0;
}
