/*
 * Turns typed lines into commands and supplies the texts about them. One alias table serves both
 * parseCommand and, through a list built at compile time, Tab completion, so a full name added
 * there reaches both. The help lines are a separate list and have to be kept in step by hand.
 */
#include "Commands.h"

#include <array>
#include <utility>

#include "AsciiCase.h"
#include "Output.h"

namespace {

// Matched in this order against the whole lower-cased line.
// clang-format off
constexpr std::pair<std::string_view, Command> kCommandTable[] = {
    {"west", Command::West},        {"w", Command::West},
    {"north", Command::North},      {"n", Command::North},
    {"east", Command::East},        {"e", Command::East},
    {"south", Command::South},      {"s", Command::South},
    {"look", Command::Look},        {"l", Command::Look},
    {"pick up", Command::PickUp},   {"pick", Command::PickUp}, {"p", Command::PickUp},
    {"drop", Command::Drop},        {"d", Command::Drop},
    {"show inventory", Command::Show}, {"show", Command::Show},
    {"use", Command::Use},          {"u", Command::Use},
    {"attack", Command::Attack},    {"a", Command::Attack},
    {"quit", Command::Quit},        {"q", Command::Quit},
    {"help", Command::Help},
};
// clang-format on

constexpr const char* kHelpLines[] = {
    "quit - quit the game.",
    "north - moves the player north.",
    "east - moves the player east.",
    "south - moves the player south.",
    "west - moves the player west.",
    "look - give the room name and description again.",
    "pick up - pick up an item from the room will lead you into a second input "
    "for what item you want.",
    "drop - drops an item from the player inventory into the room.",
    "use - This command is how you use item such as potion and also how you "
    "equip swords, armor, and shields.",
    "show - show the player health and attack as well as the players "
    "inventory.",
    "attack - attacks an enemy in a room.",
    "help - brings up this menu.",
};

}  // namespace

// The whole line has to match, spaces included: "Pick Up" becomes "pick up" and gives PickUp,
// while "pick up " with a trailing space, or an empty line, falls through to Unknown.
Command parseCommand(const std::string& getInput) {
  const std::string inputLower = toLowerAscii(getInput);
  for (const auto& [alias, command] : kCommandTable) {
    if (inputLower == alias) return command;
  }
  return Command::Unknown;
}

namespace {

// How many aliases are more than a letter: the names Tab completes.
constexpr std::size_t kNamed = [] {
  std::size_t count = 0;
  // Each comparison adds 0 or 1: of the 24 aliases 10 are single letters, which leaves 14.
  for (const auto& entry : kCommandTable) count += entry.first.size() > 1;
  return count;
}();

constexpr std::array<std::string_view, kNamed> kCommandNames = [] {
  std::array<std::string_view, kNamed> names{};
  std::size_t at = 0;
  for (const auto& entry : kCommandTable) {
    // Has to be the same test as in kNamed: a looser one would write past the array, a stricter
    // one would leave empty names at its end.
    if (entry.first.size() > 1) names[at++] = entry.first;
  }
  return names;
}();

}  // namespace

// The span views static storage, so it stays valid as long as the program runs.
std::span<const std::string_view> commandNames() { return kCommandNames; }

void showHelp(Output& out) {
  out << "\n\n--- List of Comands ---\n";
  for (const char* line : kHelpLines) out << line << '\n';
}
