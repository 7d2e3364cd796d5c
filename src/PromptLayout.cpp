#include "PromptLayout.h"

PromptLayout layOutPrompt(std::string_view prompt, std::size_t width) {
  const std::size_t lastLine = prompt.rfind('\n') + 1;
  PromptLayout layout{.lead = prompt.substr(0, lastLine), .rows = {}};
  std::string_view rest = prompt.substr(lastLine);
  // A row is full when the rest would reach the last column. It ends at
  // the last space that leaves that column free; a word too wide for a row
  // has one of its own.
  while (width != 0 && rest.size() >= width) {
    std::size_t space = rest.rfind(' ', width - 1);
    if (space == std::string_view::npos || space == 0)
      space = rest.find(' ', 1);
    if (space == std::string_view::npos) break;
    layout.rows.append(rest.substr(0, space)) += '\n';
    rest.remove_prefix(space + 1);
  }
  layout.rows.append(rest);
  return layout;
}
