// Writes the page, index.html, with the game's first screen in the story:
// what the page shows up to the game's pause (the welcome and the pause's
// prompt). So the page shows the game's first words before the game's code
// has loaded, and they are the words the game itself writes. Run by the
// build:
//
//   first_screen TEMPLATE OUTPUT
//
// TEMPLATE holds @FIRST_SCREEN@ once, where the words go.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "Playthrough.h"
#include "Transcript.h"

namespace {

// `text` as HTML, or false where it holds a byte beyond ASCII: the game's
// texts are Windows-1252, which the page's UTF-8 would misread.
bool writeHtml(std::ostream& html, std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > 0x7f) return false;
    if (c == '&') {
      html << "&amp;";
    } else if (c == '<') {
      html << "&lt;";
    } else if (c == '>') {
      html << "&gt;";
    } else {
      html << c;
    }
  }
  return true;
}

constexpr std::string_view kPlace = "@FIRST_SCREEN@";

std::string readFile(const char* name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return file ? text.str() : std::string();
}

// The page's story of a new game, up to its pause.
std::string firstScreen() {
  const Playthrough playthrough(0);
  if (playthrough.reply().wait != Reply::Wait::Key) return {};
  Transcript story;
  story.reply(playthrough.reply());
  std::string screen;
  for (const Transcript::Piece& piece : story.take()) screen += piece.text;
  return screen;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: first_screen TEMPLATE OUTPUT\n";
    return 2;
  }
  const std::string page = readFile(argv[1]);
  const std::size_t place = page.find(kPlace);
  if (place == std::string::npos ||
      page.find(kPlace, place + 1) != std::string::npos) {
    std::cerr << "first_screen: " << argv[1] << " must hold " << kPlace
              << " once\n";
    return 1;
  }
  const std::string screen = firstScreen();
  if (screen.empty()) {
    std::cerr << "first_screen: the game did not pause\n";
    return 1;
  }
  std::ofstream html(argv[2], std::ios::binary);
  html << page.substr(0, place);
  if (!writeHtml(html, screen)) {
    std::cerr << "first_screen: the first screen is not ASCII\n";
    return 1;
  }
  html << page.substr(place + kPlace.size());
  html.close();
  if (!html) {
    std::cerr << "first_screen: cannot write " << argv[2] << '\n';
    return 1;
  }
}
