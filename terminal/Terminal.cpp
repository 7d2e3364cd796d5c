#include "Terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

volatile std::sig_atomic_t widthChanged = 1;

void onWindowChange(int) { widthChanged = 1; }

bool isUtf8Codeset(std::string_view codeset) {
  auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[i]) return false;
    }
    return true;
  };
  return same(codeset, "utf-8") || same(codeset, "utf8");
}

}  // namespace

bool standardInputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool localeNameIsUtf8(const char* lcAll, const char* lcCtype,
                      const char* lang) {
  for (const char* name : {lcAll, lcCtype, lang}) {
    if (name == nullptr || *name == '\0') continue;
    // language_TERRITORY.codeset@modifier
    std::string_view locale(name);
    const auto dot = locale.find('.');
    if (dot == std::string_view::npos) return false;
    const auto codeset = locale.substr(dot + 1);
    return isUtf8Codeset(codeset.substr(0, codeset.find('@')));
  }
  return false;
}

bool adoptLocaleCharacterSet() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  }
  if (!localeNameIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                        std::getenv("LANG"))) {
    return false;
  }
  // Always present where the program runs; lets the line editor take keys
  // of more than one byte.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  return true;
}

int terminalWidth() {
  static int width = 0;
  if (widthChanged != 0) {
    widthChanged = 0;
    winsize size{};
    width = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  }
  return width;
}

void followTerminalWidth() {
  struct sigaction handler {};
  handler.sa_handler = onWindowChange;
  handler.sa_flags = SA_RESTART;
  sigemptyset(&handler.sa_mask);
  sigaction(SIGWINCH, &handler, nullptr);
}
