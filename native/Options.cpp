/*
 * Turns the command line into one Options value: the action to take, and the seed or kept game it
 * needs. parseOptions() first lets getopt_long consume the options, with parseSeed() and
 * parseGameChoice() checking their values, then refuses a seed beside a game, and last deals with
 * the operands. The first mistake ends the parse and comes back as an action of its own with its
 * message, so nothing is printed here. The usage and version texts are likewise returned as
 * strings.
 */
#include "Options.h"

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "CommandLine.h"

#ifndef KINGS_DUNGEON_VERSION
#error "the build defines KINGS_DUNGEON_VERSION"
#endif

namespace {

// These codes start above every char value, so none can be mistaken for a short option's letter or
// for the '?' and ':' that getopt_long returns.
constexpr int kSeedOption = 256;
constexpr int kContinueOption = 257;
constexpr int kUndoOption = 258;
constexpr int kListGamesOption = 259;
constexpr int kStoryOption = 260;
constexpr int kExportOption = 261;

// An optional argument is taken only when joined with '=': --continue=2 names game 2, while in
// "--continue 2" the 2 is left as an operand.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"seed", required_argument, nullptr, kSeedOption},
    {"continue", optional_argument, nullptr, kContinueOption},
    {"undo", optional_argument, nullptr, kUndoOption},
    {"story", optional_argument, nullptr, kStoryOption},
    {"export", optional_argument, nullptr, kExportOption},
    {"list-games", no_argument, nullptr, kListGamesOption},
    {nullptr, 0, nullptr, 0},
};

// A seed is a whole number that fits the generator: 0 to 4294967295.
std::optional<unsigned> parseSeed(const char* text) {
  // strtoull would skip leading blanks and accept a sign, turning -1 into a huge value, so the
  // first character must be a digit.
  if (*text < '0' || *text > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // Refuses 99999999999999999999 (errno is set), 12x (end stops at the x) and 4294967296, one too
  // many; the range test comes before the cast, which would wrap that last one to 0.
  if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<unsigned>(value);
}

// What getopt_long refused: an option it does not know, or a long option
// given an argument it does not take ("--help=1"), which it reports by that
// option's short letter.
std::string describeUnknown(const std::string& given, int letter) {
  if (!given.starts_with("--")) {
    return std::string("invalid option -- '") + static_cast<char>(letter) + "'";
  }
  // The table's closing row has a null name and is passed over; a letter of 0 names no known
  // option and falls through to the last message.
  for (const option& known : kLongOptions) {
    if (known.name != nullptr && letter != 0 && known.val == letter) {
      return std::string("option '--") + known.name +
             "' doesn't allow an argument";
    }
  }
  return "unrecognized option '" + given + "'";
}

// The most kept games a number can name: far more than are ever kept.
constexpr unsigned long long kLargestGameNumber = 1000000;

// A kept game's number, as --list-games shows it (1 and up), or a game
// file: what is all digits is a number, valid or not.
std::optional<GameChoice> parseGameChoice(const char* text) {
  if (text == nullptr) return GameChoice{};
  const std::string_view given = text;
  if (given.empty()) return std::nullopt;
  // One character that is no digit makes it a file name: 12 is a number, but ./12 is a file.
  // Whether the file exists is not checked here.
  if (given.find_first_not_of("0123456789") != std::string_view::npos) {
    return GameChoice{.number = 0, .file = std::string(given)};
  }
  // Seven digits are enough for the limit of 1000000, so longer input is refused before strtoull
  // could overflow; 1000001 passes here and is refused by its value. The zero test turns away both
  // 0 and 007.
  if (given[0] == '0' || given.size() > 7) return std::nullopt;
  const unsigned long long value = std::strtoull(text, nullptr, 10);
  if (value > kLargestGameNumber) return std::nullopt;
  return GameChoice{.number = static_cast<std::size_t>(value), .file = {}};
}

bool asksForHelp(std::string_view word, const CommandLineStyle& style) {
  return std::ranges::find(style.moreHelpWords, word) !=
         style.moreHelpWords.end();
}

// What an option that names a game does with it.
Options::Action actionOf(int option) {
  switch (option) {
    case kStoryOption:
      return Options::Action::Story;
    case kExportOption:
      return Options::Action::Export;
    default:
      return Options::Action::Play;
  }
}

Options mistake(std::string what) {
  Options options;
  options.action = Options::Action::Mistake;
  options.mistake = std::move(what);
  return options;
}

}  // namespace

Options parseOptions(int argc, char* argv[], const CommandLineStyle& style) {
  Options options;
  opterr = 0;  // the messages are ours
  optind = 0;  // start afresh, also when called again
  int option;
  // The leading ':' in the short options makes a missing argument come back as ':' instead of '?',
  // so the two can be told apart.
  while ((option = getopt_long(argc, argv, ":hV", kLongOptions, nullptr)) !=
         -1) {
    const std::string given = argv[optind - 1];
    switch (option) {
      case 'h':
        options.action = Options::Action::Help;
        break;
      case 'V':
        options.action = Options::Action::Version;
        break;
      case kSeedOption:
        options.seed = parseSeed(optarg);
        if (!options.seed)
          return mistake("invalid seed '" + std::string(optarg) + "'");
        break;
      case kContinueOption:
      case kUndoOption:
      case kStoryOption:
      case kExportOption:
        // --continue and --undo both map to Play and may be combined; --undo after --story differs
        // in action and is refused.
        if (options.game && options.action != actionOf(option)) {
          return mistake("--story and --export go alone with a game");
        }
        options.game = parseGameChoice(optarg);
        if (!options.game) {
          // optarg is not null here: a null one gives the default choice above, never a failure.
          return mistake("invalid game number '" + std::string(optarg) +
                         "' (--list-games lists them)");
        }
        options.action = actionOf(option);
        if (option == kUndoOption) options.undo = true;
        break;
      case kListGamesOption:
        options.action = Options::Action::ListGames;
        break;
      case ':':
        // Some C libraries report "--help=1" here too.
        if (given.starts_with("--") && given.find('=') != std::string::npos) {
          return mistake(describeUnknown(given, optopt));
        }
        return mistake("option '" + given + "' requires an argument");
      default:
        // getopt_long returns '?' for an option it does not know, and so also for a typed -?,
        // which means help only where the style lists that word.
        if (asksForHelp(given, style)) {  // "-?"
          options.action = Options::Action::Help;
          break;
        }
        return mistake(describeUnknown(given, optopt));
    }
  }
  if (options.game && options.seed) {
    return mistake(
        "--seed starts a new game: it cannot go with --continue, --undo, "
        "--story or --export");
  }
  int operand = optind;
  if (options.action == Options::Action::Export) {
    if (operand == argc) {
      return mistake(
          "--export needs the file to write (- for standard output)");
    }
    options.exportTo = argv[operand++];
  } else if (options.action == Options::Action::Play && !options.game &&
             !options.seed && operand + 1 == argc && style.takesGameFile &&
             style.takesGameFile(argv[operand])) {
    // A game file dropped on the program, or opened with it.
    options.game = GameChoice{.number = 0, .file = argv[operand++]};
  }
  // Operands left over must all be help words; a single other one is a mistake, even after --help.
  for (; operand < argc; ++operand) {
    if (!asksForHelp(argv[operand], style)) {  // "/?" is an operand
      return mistake("unexpected argument '" + std::string(argv[operand]) +
                     "'");
    }
    options.action = Options::Action::Help;
  }
  return options;
}

std::string usageText(const CommandLineStyle& style) {
  return std::string("Usage: ") + kProgramName +
         " [OPTION]...\n"
         "Clear the king's dungeon and slay the Crimson Dragon: a text "
         "adventure.\n"
         "\n"
         "  -h, --help       show this help and exit\n"
         "  -V, --version    show the version and exit\n"
         "      --seed=N     roll the dice from N (0 to 4294967295) instead of "
         "the clock:\n"
         "                   the same seed and the same typed lines replay the "
         "same game\n"
         "      --continue[=N|=FILE]\n"
         "                   go on with the most recent game (or game N, or "
         "the game\n"
         "                   file FILE, kept from then on as a game of this "
         "machine)\n"
         "      --undo[=N|=FILE]\n"
         "                   the same, taking back its last command\n"
         "      --story[=N|=FILE]\n"
         "                   print the game's story as its screen showed it\n"
         "      --export[=N] FILE\n"
         "                   write the game as a game file to FILE (- for "
         "standard\n"
         "                   output), to go on with elsewhere\n"
         "      --list-games list the kept games: N, when, seed, moves, the "
         "room\n"
         "\n"
         "In the game, type 'help' for the commands.\n" +
         std::string(style.readMore) + "\n";
}

std::string versionText() {
  return std::string(kProgramName) + " " KINGS_DUNGEON_VERSION "\n";
}
