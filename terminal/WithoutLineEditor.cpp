// The terminal edition built without libedit: no line editor, so every line
// is read plain (StreamInput), as through a pipe, with the pause and the
// prompt's layout all the same.
#include "LineEditor.h"

std::unique_ptr<LineSource> openLineEditor(const char*, TextEncoding,
                                           LastReply*) {
  return nullptr;
}
