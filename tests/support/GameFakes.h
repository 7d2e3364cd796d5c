// What the tests and the fuzz targets play the game's pieces with: what a
// reply shows, a player whose prompts are answered from a script, the standard
// streams swapped for strings, a scripted line source, a native front end over
// them, and a kept game's file that logs what is done to it.
#pragma once

#include <cerrno>
#include <cstddef>
#include <deque>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DeviceOutput.h"
#include "Dialogue.h"
#include "GameFolder.h"
#include "LineSource.h"
#include "MemoryFolderSystem.h"
#include "NativeFrontEnd.h"
#include "OutputLayer.h"
#include "Player.h"
#include "Reply.h"
#include "ScriptedDice.h"
#include "Task.h"

// A prompt's choices as names of their own, to compare and keep.
inline std::vector<std::string> namesOf(
    std::span<const std::string_view> choices) {
  return {choices.begin(), choices.end()};
}

// A prompt as a fake saw it, its choices copied: those of a LineRequest
// point into the game, which moves on.
struct PromptSeen {
  explicit PromptSeen(const LineRequest& request)
      : prompt(request.prompt),
        asked(request.asked),
        choices(namesOf(request.choices)),
        letterCase(request.letterCase) {}

  std::string prompt;
  Asked asked;
  std::vector<std::string> choices;
  LetterCase letterCase;
};

// What a reply shows: its text, and its prompt where it asks for a line.
inline std::string shown(const Reply& reply) {
  std::string text = reply.text;
  if (reply.wait == Reply::Wait::Line) text += reply.request.prompt;
  return text;
}

// A player in a fresh dungeon, with scripted dice, whose pieces of the game
// (a Task on `player`) are played against lines typed from a script.
class ScriptedPlayer {
 public:
  explicit ScriptedPlayer(std::vector<int> rolls = {})
      : dice(std::move(rolls)) {}
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  // Plays `step`, handing it the lines of `typed` at its prompts, one each,
  // and the key at the pause. Once they are used up, an item or riddle
  // prompt gets an empty line and a command prompt ends the play there,
  // the step left waiting, as the end of input does. Returns all that was
  // written, each prompt's text in place; `asked` then holds every prompt,
  // in order, and `ended` whether the step came to its end.
  std::string play(Task step, std::vector<std::string> typed = {}) {
    std::deque<std::string> lines(typed.begin(), typed.end());
    asked.clear();
    std::string shown;
    step.start(dialogue.trampoline());
    while (!step.done()) {
      shown += dialogue.out.take();
      if (dialogue.waiting() == Dialogue::Waiting::Key) {
        dialogue.answer({});
        continue;
      }
      const LineRequest& request = dialogue.request();
      asked.emplace_back(request);
      shown += request.prompt;
      if (lines.empty() && request.asked == Asked::Command) break;
      std::string line;
      if (!lines.empty()) {
        line = std::move(lines.front());
        lines.pop_front();
      }
      dialogue.answer(std::move(line));
    }
    ended = step.done();
    return shown + dialogue.out.take();
  }

  // What the player's pieces wrote since it was last taken.
  std::string written() { return dialogue.out.take(); }

  Dialogue dialogue;
  ScriptedDice dice;
  Player player{dialogue, dice};
  std::vector<PromptSeen> asked;
  bool ended = false;
};

// Points std::cin at `typed` and std::cout at a string, or both at buffers
// of the caller's, for as long as it lives: for the console parts, which
// read and write the standard streams.
class StandardStreams {
 public:
  explicit StandardStreams(const std::string& typed = "")
      : typed_(typed), swapped_(typed_.rdbuf(), written_.rdbuf()) {}
  StandardStreams(std::streambuf* in, std::streambuf* out)
      : swapped_(in, out) {}

  // What reached std::cout since it was last taken.
  std::string takeOutput() {
    std::string text = written_.str();
    written_.str("");
    return text;
  }

 private:
  class Swap {
   public:
    Swap(std::streambuf* in, std::streambuf* out)
        : in_(std::cin.rdbuf(in)), out_(std::cout.rdbuf(out)) {}
    ~Swap() {
      std::cin.rdbuf(in_);
      std::cout.rdbuf(out_);
      std::cin.clear();
      std::cout.clear();
    }
    Swap(const Swap&) = delete;
    Swap& operator=(const Swap&) = delete;

   private:
    std::streambuf* in_;
    std::streambuf* out_;
  };

  std::istringstream typed_;
  std::ostringstream written_;
  Swap swapped_;
};

// A front end's raw read, scripted: each read draws its rows on std::cout,
// as a line source does, then gives the next of its lines; once they are
// used up, input ends. It counts its reads and keeps what it was asked to
// draw and recall.
class ScriptedSource : public LineSource {
 public:
  explicit ScriptedSource(std::vector<std::string> typed = {})
      : lines(typed.begin(), typed.end()) {}

  int width() override { return columns; }
  bool onScreen() const override { return watched; }
  bool endOfInputEndsLine() const override { return endEndsLine; }
  bool read(TypedLine& line, std::string_view rows,
            const LineRequest& request) override {
    ++reads;
    drawn.emplace_back(rows);
    requests.emplace_back(request);
    if (!writeAndFlush(rows) || lines.empty()) return false;
    line.append(lines.front());
    lines.pop_front();
    return true;
  }
  void pause() override { ++pauses; }
  void recallLater(std::string_view line, Asked asked) override {
    recalled.emplace_back(line, asked);
  }

  std::deque<std::string> lines;
  int columns = 0;
  bool watched = false;
  bool endEndsLine = false;

  int reads = 0;
  int pauses = 0;
  std::vector<std::string> drawn;
  std::vector<PromptSeen> requests;
  std::vector<std::pair<std::string, Asked>> recalled;
};

// A native front end over the standard streams as StandardStreams swaps
// them: the game's bytes go to the stream below as they are (or stop after
// `room` of them, the first write past it failing as a full disk does), and
// its lines come from a source the test keeps.
class FakeFrontEnd : public NativeFrontEnd {
 public:
  explicit FakeFrontEnd(LineSource& lines) : lines_(lines) {}

  std::unique_ptr<DeviceOutput> openOutput(std::ostream& stream) override {
    return std::make_unique<Device>(stream, room, failed);
  }
  int wrapWidth() override { return 0; }
  bool wrapsText() const override { return false; }
  std::unique_ptr<LineSource> openLines() override {
    return std::make_unique<Borrowed>(lines_);
  }
  void afterGame() override { ++finished; }

  std::size_t room = std::string::npos;
  // Whether a write failed, and how often the front end finished.
  bool failed = false;
  int finished = 0;

 private:
  class Device : public DeviceOutput {
   public:
    Device(std::ostream& stream, std::size_t room, bool& failed)
        : DeviceOutput(stream), room_(room), failed_(failed) {}
    ~Device() override { sync(); }

   protected:
    bool deliver(const char* data, std::size_t size) override {
      if (error() != 0) return false;
      if (size > room_) {
        noteError(ENOSPC);
        failed_ = true;
        return false;
      }
      room_ -= size;
      return below()->sputn(data, static_cast<std::streamsize>(size)) ==
             static_cast<std::streamsize>(size);
    }
    bool flushBelow() override { return below()->pubsync() == 0; }

   private:
    std::size_t room_;
    bool& failed_;
  };

  // The test's source, for as long as the game holds it.
  class Borrowed : public LineSource {
   public:
    explicit Borrowed(LineSource& source) : source_(source) {}
    int width() override { return source_.width(); }
    bool onScreen() const override { return source_.onScreen(); }
    bool endOfInputEndsLine() const override {
      return source_.endOfInputEndsLine();
    }
    TextEncoding encoding() const override { return source_.encoding(); }
    bool read(TypedLine& line, std::string_view rows,
              const LineRequest& request) override {
      return source_.read(line, rows, request);
    }
    void pause() override { source_.pause(); }
    void recallLater(std::string_view line, Asked asked) override {
      source_.recallLater(line, asked);
    }

   private:
    LineSource& source_;
  };

  LineSource& lines_;
};

// A kept game's file, empty at first, in a folder held in memory, and what
// is done to it.
struct GameFileLog {
  MemoryFolderSystem folder;
  // Each write, as written.
  const std::vector<std::string>& appended = folder.appended;

  // The file, locked.
  std::unique_ptr<GameFile> file() {
    folder.put(kName, {});
    FolderSystem::Opening opening;
    std::string problem;
    return std::make_unique<GameFile>(folder, kName,
                                      folder.open(kName, opening, problem));
  }
  bool removed() const { return !folder.has(kName); }

  static constexpr const char* kName = "kept.game";
};
