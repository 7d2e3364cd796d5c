/*
 * Turns the parsed command line into one action and its exit status. runProgram parses the options
 * once, then prints a text, names a mistake, hands a request about the kept games to askKeptGames,
 * or calls `play` with a new or resumed game. Messages that go through the style's writer, where
 * it has one, are otherwise written as plain bytes. A failed write to standard output is carried
 * back as an errno and ends in reportWriteError.
 */
#include "CommandLine.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

#include "DescriptorOutput.h"
#include "KeptGames.h"
#include "Options.h"

namespace {

constexpr int kStandardOutput = 1;

constexpr int kStandardError = 2;

// For --help and --version: the text, and 1 if it could not be written;
// then what the edition does after them.
int print(const std::string& text, const CommandLineStyle& style) {
  int error = 0;
  if (style.writeMessage) {
    error = style.writeMessage(kStandardOutput, text);
  } else {
    DescriptorOutput output(std::cout, kStandardOutput);
    // The flush sends the text to the descriptor now, so that error() below already knows whether
    // the write failed.
    std::cout << text << std::flush;
    error = output.error();
  }
  // Returns before afterUsage, which runs only once the text is out.
  if (error != 0) return reportWriteError(error);
  if (style.afterUsage) style.afterUsage();
  return 0;
}

void reportMistake(const Options& options, const CommandLineStyle& style) {
  std::string message =
      std::string(kProgramName) + ": " + options.mistake + "\n";
  message +=
      std::string("Try '") + kProgramName + " --help' for more information.\n";
  if (style.writeMessage) {
    // The result is dropped: the caller returns 2 for the mistake whether or not the message could
    // be written.
    style.writeMessage(kStandardError, message);
  } else {
    std::fputs(message.c_str(), stderr);
  }
}

// Says one line of the kept games' on standard error, as the edition writes
// its messages there.
KeptGames::Say sayFor(const CommandLineStyle& style) {
  if (!style.writeMessage) return sayPlainly;
  // Holds the style by reference, so the KeptGames given this must not outlive it; both callers
  // keep theirs as a local.
  return [&style](std::string_view what) {
    style.writeMessage(kStandardError, std::string(kProgramName) + ": " +
                                           std::string(what) + "\n");
  };
}

// The story's pieces as they are: the game's bytes and the typed lines.
int writeStoryBytes(const std::vector<Transcript::Piece>& story) {
  DescriptorOutput output(std::cout, kStandardOutput);
  for (const Transcript::Piece& piece : story) std::cout << piece.text;
  std::cout.flush();
  return output.error();
}

// What the kept games are asked for on the command line: a list, a story or
// an export. Returns the exit status.
int askKeptGames(const Options& options, const CommandLineStyle& style,
                 GameFolder* keptGames) {
  // Without a folder an empty list is still a good answer, with status 0 once it is written, while
  // a story or an export names a game that cannot exist and ends with 2.
  if (keptGames == nullptr) {
    if (options.action == Options::Action::ListGames) {
      return print("No kept games.\n", style);
    }
    std::fprintf(stderr, "%s: no games are kept here\n", kProgramName);
    return 2;
  }
  KeptGames kept(*keptGames, sayFor(style));
  if (options.action == Options::Action::Story) {
    // The story's writer puts its own layers on standard output.
    const auto& write = style.writeStory ? style.writeStory : writeStoryBytes;
    // Set from inside the callback, because kept.story returns a status and reportWriteError needs
    // the errno. A write error wins over that status.
    int error = 0;
    const int status = kept.story(
        *options.game, [&](const std::vector<Transcript::Piece>& story) {
          return error = write(story);
        });
    return error != 0 ? reportWriteError(error) : status;
  }
  int status = 0;
  {
    // Lives only in this block, so the layer is gone before afterUsage runs.
    DescriptorOutput output(std::cout, kStandardOutput);
    switch (options.action) {
      case Options::Action::Export:
        status = kept.exportGame(*options.game, options.exportTo, std::cout);
        break;
      // Only ListGames gets here: Story has returned above, and runProgram sends no other action.
      default:
        status = kept.list(std::cout);
        break;
    }
    std::cout.flush();
    if (output.error() != 0) return reportWriteError(output.error());
  }
  if (options.action == Options::Action::ListGames && style.afterUsage) {
    style.afterUsage();
  }
  return status;
}

}  // namespace

int reportWriteError(int error) {
  std::fprintf(stderr, "%s: write error: %s\n", kProgramName,
               std::strerror(error));
  return 1;
}

int runProgram(int argc, char* argv[], PlayFunction play,
               const CommandLineStyle& style, GameFolder* keptGames) {
  const Options options = parseOptions(argc, argv, style);
  switch (options.action) {
    case Options::Action::Help:
      return print(usageText(style), style);
    case Options::Action::Version:
      return print(versionText(), style);
    case Options::Action::Mistake:
      reportMistake(options, style);
      if (style.afterMistake) style.afterMistake();
      return 2;
    case Options::Action::ListGames:
    case Options::Action::Story:
    case Options::Action::Export:
      return askKeptGames(options, style, keptGames);
    case Options::Action::Play:
      break;
  }
  // Used for a new game only; a resumed one is not given it.
  const unsigned seed =
      options.seed.value_or(static_cast<unsigned>(std::time(nullptr)));
  if (keptGames == nullptr) {
    if (options.game) {
      std::fprintf(stderr, "%s: there is no kept game to continue\n",
                   kProgramName);
      return 2;
    }
    GameStart start;
    start.kept.seed = seed;
    return play(start);
  }
  KeptGames kept(*keptGames, sayFor(style));
  if (!options.game) {
    GameStart start = kept.startNew(seed);
    return play(start);
  }
  // Empty when the game cannot go on, which ends like a mistake on the command line: the style's
  // hook, then status 2.
  std::optional<GameStart> resumed = kept.resume(*options.game, options.undo);
  if (!resumed) {
    if (style.afterMistake) style.afterMistake();
    return 2;
  }
  return play(*resumed);
}
