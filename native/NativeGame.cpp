#include "NativeGame.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "GameStart.h"
#include "NativeFrontEnd.h"
#include "PromptLayout.h"
#include "Story.h"
#include "WordWrap.h"

namespace {

// Writes a prompt as the screen shows it: its text up to its last line as
// any other text, and its last line laid out for the window, as the line
// source draws it before it reads.
PromptLayout layOutFor(LineSource& source, const LineRequest& request) {
  const auto width = static_cast<std::size_t>(std::max(0, source.width()));
  return layOutPrompt(request.prompt, width);
}

// A kept game's story shown again as the screen showed it: each reply, and
// each kept line after its prompt as it was typed, in the screen's own
// characters, below the layer that translates the game's text and wrapped
// as it is. The pause's line is not shown again. The lines are recalled at
// later prompts as if typed here.
class ShownAgain : public Story {
 public:
  ShownAgain(LineSource& source, std::streambuf& screen)
      : source_(source), screen_(screen) {}

  void reply(const Reply& reply) override {
    std::cout << reply.text;
    if (reply.wait != Reply::Wait::Line) return;
    const PromptLayout layout = layOutFor(source_, reply.request);
    std::cout << layout.lead << layout.rows();
    asked_ = reply.request.asked;
  }

  void typed(std::string_view line) override {
    std::cout.flush();
    screen_.sputn(line.data(), static_cast<std::streamsize>(line.size()));
    screen_.sputn("\n", 1);
    screen_.pubsync();
    source_.recallLater(line, asked_);
  }

 private:
  LineSource& source_;
  std::streambuf& screen_;
  // What the prompt of the line shown asked for.
  Asked asked_ = Asked::Command;
};

// Text for the screen, through the layers under std::cout; whether it
// could be shown is known at the next flush.
void show(std::string_view text) {
  std::cout.rdbuf()->sputn(text.data(),
                           static_cast<std::streamsize>(text.size()));
}

// Plays the game through `source` from what it waits for now to its end,
// or to the end of input.
void playOn(Playthrough& playthrough, LineSource& source) {
  for (const Reply* reply = &playthrough.reply();;) {
    show(reply->text);
    switch (reply->wait) {
      case Reply::Wait::End:
        return;
      case Reply::Wait::Key:
        source.pause();
        reply = &playthrough.pressKey();
        continue;
      case Reply::Wait::Line:
        break;
    }
    const PromptLayout layout = layOutFor(source, reply->request);
    // The lead goes out with the rows the source draws: through a pipe, one
    // write for each prompt.
    show(layout.lead);
    TypedLine typed(source.encoding());
    if (!source.read(typed, layout.rows(), reply->request)) {
      show(
          playthrough.endInput(source.onScreen(), source.endOfInputEndsLine()));
      return;
    }
    reply = &playthrough.enter(typed.take(), source.encoding());
  }
}

}  // namespace

int playNativeGame(NativeFrontEnd& frontEnd, GameStart& start,
                   const Playthrough::DiceMaker& makeDice) {
  const std::unique_ptr<DeviceOutput> device = frontEnd.openOutput(std::cout);
  // Wrapped as the screen shows it: the typed lines of a kept game shown
  // again take the same wrap as the game's text.
  std::optional<WordWrap> wrap;
  if (frontEnd.wrapsText()) {
    wrap.emplace(
        std::cout, [&frontEnd] { return frontEnd.wrapWidth(); },
        frontEnd.screenEncoding());
  }
  std::streambuf* const screen = std::cout.rdbuf();
  const std::unique_ptr<OutputLayer> characters =
      frontEnd.openCharacters(std::cout);
  const std::unique_ptr<LineSource> source = frontEnd.openLines();
  ShownAgain shown(*source, *screen);
  std::unique_ptr<Playthrough> playthrough =
      Playthrough::resume(start.kept, &shown, makeDice);
  if (!playthrough) {
    // Kept games are checked before they go on: this one changed since.
    std::cout.flush();
    std::fprintf(stderr, "%s: the kept game ends before its last line\n",
                 kProgramName);
    return 2;
  }
  if (start.record) {
    playthrough->keepEachLine(
        [&start](std::string_view line) { start.record->keep(line); });
  }
  const bool overAlready = playthrough->over();
  playOn(*playthrough, *source);
  // The game's last words go out now, and whether they could.
  std::cout.flush();
  if (device->error() != 0) return reportWriteError(device->error());
  if (overAlready) {
    std::fprintf(stderr,
                 "%s: this game is over; --undo goes on before its last "
                 "move\n",
                 kProgramName);
  }
  frontEnd.afterGame();
  return 0;
}
