#include "PlayerInput.h"

#include <algorithm>
#include <iostream>

#include "GameSeams.h"
#include "LineSource.h"
#include "OutputLayer.h"
#include "PromptLayout.h"

bool PlayerInput::readLine(std::string& line, const LineRequest& request) {
  line.clear();
  if (ended_) {
    writeAndFlush(request.prompt);
    endLineOnScreen();
    return false;
  }
  const auto width = static_cast<std::size_t>(std::max(0, source_.width()));
  const PromptLayout layout = layOutPrompt(request.prompt, width);
  TypedLine typed(source_.encoding());
  // The lead goes out with the rows the source draws: through a pipe, one
  // write for each prompt.
  std::cout << layout.lead;
  if (!source_.read(typed, layout.rows, request)) {
    ended_ = true;
    if (!source_.endOfInputEndsLine()) endLineOnScreen();
    return false;
  }
  line = typed.take();
  return true;
}

void PlayerInput::pause() { source_.pause(); }

// Where a person watches, whatever follows the end of input (the shell's
// prompt, the next prompt) starts on a line of its own.
void PlayerInput::endLineOnScreen() {
  if (source_.onScreen()) writeAndFlush("\n");
}

bool readLine(std::string& line, const LineRequest& request) {
  return GameSeams::input().readLine(line, request);
}

std::string readLine(const LineRequest& request) {
  std::string line;
  readLine(line, request);
  return line;
}
