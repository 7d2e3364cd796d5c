// The page's kept games as earlier versions of the page kept them in the
// browser's storage: JSON, {"format":1 or 2,"seed":N,"begun":B,"ended":B,
// "lines":[...]} (format 1 has no "ended"). Read once, to go on in the
// kept-game format of today.
#pragma once

#include <string_view>

#include "KeptGame.h"

// True where `bytes` are JSON (an object, leading white space allowed):
// readPageJsonGame() then says what they hold.
bool looksLikePageJson(std::string_view bytes);

// Reads such a game, as strictly as the page read it: exactly those keys,
// each once, of their types; no line with a line break; in format 2 every
// line as the game keeps lines (at most kLongestLine bytes of UTF-8, no lone
// surrogate), in format 1 each line then cut as the game cuts lines; and
// whether it had ended (`ended`; a game of format 1 had not). Any
// bytes give a game or a fault, never anything else.
KeptGameReading readPageJsonGame(std::string_view bytes);
