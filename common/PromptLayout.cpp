#include "PromptLayout.h"

#include <algorithm>

namespace {

// A row may end at a space, but not at one inside an ellipsis (". . ."):
// its dots stay together.
bool breaksAt(std::string_view text, std::size_t at) {
  return text[at] == ' ' && !(at > 0 && at + 1 < text.size() &&
                              text[at - 1] == '.' && text[at + 1] == '.');
}

// The last place at or before `last` where a row may end, past the first
// character; else the first one after it; npos where there is none.
std::size_t rowEnd(std::string_view text, std::size_t last) {
  for (std::size_t at = std::min(last, text.size() - 1); at >= 1; --at) {
    if (breaksAt(text, at)) return at;
  }
  for (std::size_t at = last + 1; at < text.size(); ++at) {
    if (breaksAt(text, at)) return at;
  }
  return std::string_view::npos;
}

}  // namespace

PromptLayout layOutPrompt(std::string_view prompt, std::size_t width) {
  const std::size_t lastLine = prompt.rfind('\n') + 1;
  PromptLayout layout{.lead = prompt.substr(0, lastLine),
                      .lastLine = prompt.substr(lastLine),
                      .broken = false,
                      .brokenRows = {}};
  std::string_view rest = layout.lastLine;
  // Most prompts take one row: their last line as it is.
  if (width == 0 || rest.size() < width) return layout;
  layout.broken = true;
  // A row is full when the rest would reach the last column. It ends at
  // the last space that leaves that column free; a word too wide for a row
  // has one of its own.
  while (width != 0 && rest.size() >= width) {
    const std::size_t space = rowEnd(rest, width - 1);
    if (space == std::string_view::npos) break;
    layout.brokenRows.append(rest.substr(0, space)) += '\n';
    rest.remove_prefix(space + 1);
  }
  layout.brokenRows.append(rest);
  return layout;
}

std::string layOutKeyPrompt(std::string_view prompt, std::size_t width) {
  return std::string(layOutPrompt(prompt, width).rows());
}
