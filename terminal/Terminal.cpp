#include "Terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "AsciiCase.h"
#include "TerminalSignals.h"

namespace {

// Installed locales that read keys as UTF-8, for a UTF-8 locale that is named
// but not installed (common in containers).
constexpr const char* kUtf8Locales[] = {"C.UTF-8", "C.utf8", "en_US.UTF-8"};

}  // namespace

bool standardInputIsTerminal() { return isatty(STDIN_FILENO) == 1; }

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

Charset charsetOfCodeset(std::string_view codeset) {
  if (equalIgnoringAsciiCase(codeset, "utf-8") ||
      equalIgnoringAsciiCase(codeset, "utf8")) {
    return Charset::Utf8;
  }
  if (equalIgnoringAsciiCase(codeset, "cp1252") ||
      equalIgnoringAsciiCase(codeset, "windows-1252")) {
    return Charset::Windows1252;
  }
  return Charset::Other;
}

Charset charsetOfLocaleName(const char* lcAll, const char* lcCtype,
                            const char* lang) {
  for (const char* name : {lcAll, lcCtype, lang}) {
    if (name == nullptr || *name == '\0') continue;
    // language_TERRITORY.codeset@modifier
    std::string_view locale(name);
    const auto dot = locale.find('.');
    if (dot == std::string_view::npos) return Charset::Other;
    const auto codeset = locale.substr(dot + 1);
    return charsetOfCodeset(codeset.substr(0, codeset.find('@')));
  }
  return Charset::Other;
}

Charset adoptLocaleCharset() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    return charsetOfCodeset(nl_langinfo(CODESET));
  }
  const Charset named = charsetOfLocaleName(
      std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  if (named == Charset::Utf8) {
    // Lets the line editor take keys of more than one byte. Where no UTF-8
    // locale is installed it takes them byte by byte; the terminal still
    // shows UTF-8, which is what the output is written in.
    for (const char* installed : kUtf8Locales) {
      if (std::setlocale(LC_CTYPE, installed) != nullptr) break;
    }
  }
  return named;
}

int terminalWidth() {
  static int width = 0;
  if (takeResize()) {
    winsize size{};
    width = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  }
  return width;
}
