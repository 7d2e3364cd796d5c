/*
 * Turns the parsed options into one outcome (a printed text, a named mistake, a listing or a game)
 * and returns its exit status. With a game folder, starting and resuming go through KeptGames;
 * without one, the play function gets a start that holds just the seed. Mistakes and refused
 * resumes end in status 2, failed writes reported here in status 1.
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
    // The flush has to come before error() is read: text still waiting in the stream has met no
    // failed write yet.
    DescriptorOutput output(std::cout, kStandardOutput);
    std::cout << text << std::flush;
    error = output.error();
  }
  if (error != 0) return reportWriteError(error);
  if (style.afterUsage) style.afterUsage();
  return 0;
}

void reportMistake(const Options& options, const CommandLineStyle& style) {
  std::string message =
      std::string(kProgramName) + ": " + options.mistake + "\n";
  // parseOptions fills `unexpected` just for an operand it refuses, so other mistakes get no such
  // hint.
  if (!options.unexpected.empty() && style.aboutArgument) {
    message += style.aboutArgument(options.unexpected);
  }
  message +=
      std::string("Try '") + kProgramName + " --help' for more information.\n";
  if (style.writeMessage) {
    style.writeMessage(kStandardError, message);
  } else {
    std::fputs(message.c_str(), stderr);
  }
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
      // The empty style has no writer and no afterUsage, so this goes out as plain bytes.
      if (keptGames == nullptr) return print("No kept games.\n", {});
      {
        // list() flushes before it returns, so the error read after it covers the whole listing.
        DescriptorOutput output(std::cout, kStandardOutput);
        KeptGames(*keptGames).list(std::cout);
        if (output.error() != 0) return reportWriteError(output.error());
      }
      return 0;
    case Options::Action::Play:
      break;
  }
  // The clock is used just when no seed was given: an explicit --seed=0 stays 0.
  const unsigned seed =
      options.seed.value_or(static_cast<unsigned>(std::time(nullptr)));
  if (keptGames == nullptr) {
    if (options.resume) {
      std::fprintf(stderr, "%s: there is no kept game to continue\n",
                   kProgramName);
      return 2;
    }
    GameStart start;
    start.kept.seed = seed;
    return play(start);
  }
  KeptGames kept(*keptGames);
  if (!options.resume) {
    GameStart start = kept.startNew(seed);
    return play(start);
  }
  std::optional<GameStart> resumed = kept.resume(*options.resume, options.undo);
  // resume() has already said on standard error why it returned nothing.
  if (!resumed) {
    if (style.afterMistake) style.afterMistake();
    return 2;
  }
  return play(*resumed);
}
