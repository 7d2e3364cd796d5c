// A game's story (--story) on standard output in the characters of the
// player's locale, as the terminal would show it, also when the output is a
// file or a pipe: the story is for a person to read.
#pragma once

#include <vector>

#include "Transcript.h"

// Writes the game's text (Windows-1252) as UTF-8, as itself, or with ASCII
// quotes, as the locale says, and the typed lines as they were typed;
// returns 0, or the errno of a write that failed.
int writeStoryInLocale(const std::vector<Transcript::Piece>& story);
