// Where the terminal edition's line editor comes from. The edition is built
// with libedit where it is installed (LineEditor.cpp) and without it where it
// is not (WithoutLineEditor.cpp): the game then reads plain lines, edited by
// the terminal itself (erase, kill, Ctrl-D), with no history or completion.
#pragma once

#include <memory>

#include "LineSource.h"

class ReplyKeeper;

// The line editor on the standard streams, both terminals; `program` is the
// name the editor knows the game by, `encoding` that of the locale the keys
// are read in, `replies` the output that keeps the last reply for Ctrl-L
// (may be null). Null where the edition has no line editor or it cannot be set
// up: plain lines are read then.
std::unique_ptr<LineSource> openLineEditor(const char* program,
                                           TextEncoding encoding,
                                           ReplyKeeper* replies);
