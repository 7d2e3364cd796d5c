/*
 * Reads the command line with getopt_long into one Options value and supplies the usage and
 * version texts. Parsing stops at the first mistake; otherwise the last action named wins, so
 * "--help --version" shows the version. Options that exclude each other are compared once all have
 * been read, and the operands are checked after that. getopt_long keeps its position in global
 * variables, so two parses must not run at once.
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

// These values lie above any character's, so they cannot clash with a short option's letter or
// with the '?' and ':' that getopt_long returns itself.
constexpr int kSeedOption = 256;
constexpr int kContinueOption = 257;
constexpr int kUndoOption = 258;
constexpr int kListGamesOption = 259;

// An optional argument is taken just in the form "--continue=2"; in "--continue 2" the 2 is an
// operand and is refused as unexpected. The last entry, with its null name, ends the table, so a
// loop over it must allow for that name.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"seed", required_argument, nullptr, kSeedOption},
    {"continue", optional_argument, nullptr, kContinueOption},
    {"undo", optional_argument, nullptr, kUndoOption},
    {"list-games", no_argument, nullptr, kListGamesOption},
    {nullptr, 0, nullptr, 0},
};

// A seed is a whole number that fits the generator: 0 to 4294967295.
std::optional<unsigned> parseSeed(const char* text) {
  // strtoull would skip leading blanks and accept a sign, turning "-1" into a huge number. Asking
  // for a digit first refuses these, and empty text too.
  if (*text < '0' || *text > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // errno catches a number too big for unsigned long long, `end` catches "12x", and the last test
  // catches 4294967296, which the cast would turn into 0.
  if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<unsigned>(value);
}

// What getopt_long refused: an option it does not know, or a long option
// given an argument it does not take ("--help=1"), which it reports by that
// option's short letter.
std::string describeUnknown(const std::string& given, int letter) {
  // A short option is named by its letter, as it may stand in a group: "-hx" is reported as 'x'.
  if (!given.starts_with("--")) {
    return std::string("invalid option -- '") + static_cast<char>(letter) + "'";
  }
  // For "--help=1" the letter is 'h', which finds the entry for help. The name comes from the
  // table, so the shortened "--hel=1" is also answered as '--help'. An unknown word comes with
  // letter 0 and matches nothing.
  for (const option& known : kLongOptions) {
    if (known.name != nullptr && letter != 0 && known.val == letter) {
      return std::string("option '--") + known.name +
             "' doesn't allow an argument";
    }
  }
  return "unrecognized option '" + given + "'";
}

// A kept game's number, as --list-games shows it: 1 and up.
std::optional<std::size_t> parseGameNumber(const char* text) {
  // optarg is null when the option stands without "=N"; that means game 1, the most recent.
  if (text == nullptr) return 1;
  if (*text < '1' || *text > '9') return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // 1000000 still passes and 1000001 does not. Whether a game with that number exists is for
  // KeptGames::resume to find out.
  if (errno != 0 || *end != '\0' || value > 1000000) return std::nullopt;
  return static_cast<std::size_t>(value);
}

bool asksForHelp(std::string_view word, const CommandLineStyle& style) {
  return std::ranges::find(style.moreHelpWords, word) !=
         style.moreHelpWords.end();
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
  // The ':' that opens the short options makes a missing argument come back as ':' instead of '?',
  // so the two mistakes get different messages.
  while ((option = getopt_long(argc, argv, ":hV", kLongOptions, nullptr)) !=
         -1) {
    // Once an argument has been read whole, optind points past it, so the one before is the text
    // to quote.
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
        options.resume = parseGameNumber(optarg);
        // optarg cannot be null here, since null parses as game 1; the message can quote it.
        if (!options.resume) {
          return mistake("invalid game number '" + std::string(optarg) +
                         "' (--list-games lists them)");
        }
        // Nothing clears `undo` again, so "--undo --continue=2" takes back a move in game 2.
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
        if (asksForHelp(given, style)) {  // "-?"
          options.action = Options::Action::Help;
          break;
        }
        return mistake(describeUnknown(given, optopt));
    }
  }
  // Tested after the loop, so the order of the two options makes no difference.
  if (options.resume && options.seed) {
    return mistake(
        "--seed starts a new game: it cannot go with --continue "
        "or --undo");
  }
  // A help word does not end the check: in "/? foo", where the style knows "/?", foo is still a
  // mistake.
  for (int operand = optind; operand < argc; ++operand) {
    if (!asksForHelp(argv[operand], style)) {  // "/?" is an operand
      Options unexpected =
          mistake("unexpected argument '" + std::string(argv[operand]) + "'");
      unexpected.unexpected = argv[operand];
      return unexpected;
    }
    options.action = Options::Action::Help;
  }
  return options;
}

// The range shown for --seed is the one parseSeed enforces, so the two have to change together.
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
         "      --continue[=N]\n"
         "                   go on with the most recent unfinished game (or "
         "game N)\n"
         "      --undo[=N]   the same, taking back its last command\n"
         "      --list-games list the unfinished games: N, when, and the room\n"
         "\n"
         "In the game, type 'help' for the commands.\n" +
         std::string(style.readMore) + "\n";
}

std::string versionText() {
  // The version macro has to be a string literal, as it is joined to its neighbours by standing
  // next to them.
  return std::string(kProgramName) + " " KINGS_DUNGEON_VERSION "\n";
}
