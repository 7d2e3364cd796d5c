#include "PageInput.h"

#include <emscripten.h>

#include <iostream>

#include "Completion.h"
#include "OutputLayer.h"

namespace {

// The bodies are JavaScript, which clang-format would mangle.
// clang-format off

// Waits for the page to hand over a line and copies it, as UTF-8, into
// `buffer`; the length. `recall` tells the page what the prompt waits for
// (Recall: a command, an item's name, or an answer).
EM_ASYNC_JS(int, awaitPageLine, (char* buffer, int size, int recall), {
  const line = await Module.readLine(recall);
  return stringToUTF8(line, buffer, size);
});

EM_ASYNC_JS(void, awaitPageKey, (), {
  await Module.waitForKey();
});

// clang-format on

PageInput* inputOfThePage = nullptr;

}  // namespace

PageInput::PageInput(EndOfInput inputHasEnded) : inputHasEnded_(inputHasEnded) {
  inputOfThePage = this;
}

PageInput::~PageInput() { inputOfThePage = nullptr; }

bool PageInput::read(TypedLine& line, std::string_view rows,
                     const LineRequest& request) {
  // Nobody could answer a prompt that the page did not show.
  if (!writeAndFlush(rows)) return false;
  request_ = &request;
  char typed[kLongestLine + 1];
  const int length =
      awaitPageLine(typed, sizeof typed, static_cast<int>(request.recall));
  request_ = nullptr;
  if (inputHasEnded_ != nullptr && inputHasEnded_()) return false;
  line.append(std::string_view(typed, static_cast<std::size_t>(length)));
  return true;
}

void PageInput::pause() {
  // Without the pause line on the page there is nothing to wait for.
  if (!writeAndFlush(kPausePrompt)) return;
  awaitPageKey();
  std::cout << '\n';
}

std::string PageInput::complete(const std::string& typed) const {
  if (request_ == nullptr) return "";
  const Completion completion = ::complete(typed, *request_);
  std::string answer = completion.text;
  for (std::string_view match : completion.matches) {
    answer += '\n';
    answer += match;
  }
  return answer;
}

// For the page's Tab: it writes what is typed (UTF-8, NUL-terminated) into
// typedText() and reads the answer of completeTyped().
namespace {
char typedText[kLongestLine + 1];
std::string completion;
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* typedBuffer() { return typedText; }

extern "C" EMSCRIPTEN_KEEPALIVE int typedBufferSize() {
  return static_cast<int>(sizeof typedText);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* completeTyped() {
  completion =
      inputOfThePage != nullptr ? inputOfThePage->complete(typedText) : "";
  return completion.c_str();
}
