// One game on the standard streams of a POSIX system: on a terminal with the
// line editor, word wrap and the key-press pause; through pipes and files with
// nothing but the game's own bytes.
#pragma once

// Plays one game with dice seeded from `seed`. Returns 0 when the game has
// ended, 1 when its output could not be written.
int playOnTerminal(unsigned seed);
