/*
 * Builds the story as a list of pieces: consecutive game text is joined into one, each non-empty
 * typed line stands alone, and a flag carries the line end that is due from one call to the next.
 */
#include "Transcript.h"

#include <utility>

#include "PromptLayout.h"

void Transcript::reply(const Reply& reply) {
  write(reply.text);
  switch (reply.wait) {
    case Reply::Wait::Key:
      write(kPausePrompt);
      lineEnded_ = true;
      break;
    case Reply::Wait::Line:
      write(reply.request.prompt);
      asked_ = reply.request.asked;
      break;
    case Reply::Wait::End:
      break;
  }
}

void Transcript::typed(std::string_view line) {
  if (!line.empty()) {
    pieces_.push_back(
        {.text = std::string(line), .typed = true, .asked = asked_});
  }
  lineEnded_ = true;
}

void Transcript::write(std::string_view text) {
  std::string more;
  // The due line end goes in front of whatever comes next, so after a key even an empty text adds
  // a piece of "\n".
  if (lineEnded_) more += '\n';
  lineEnded_ = false;
  more += text;
  if (more.empty()) return;
  if (pieces_.empty() || pieces_.back().typed) {
    pieces_.push_back({.text = std::move(more), .typed = false, .asked = {}});
  } else {
    pieces_.back().text += more;
  }
}

std::vector<Transcript::Piece> Transcript::take() {
  return std::exchange(pieces_, {});
}
