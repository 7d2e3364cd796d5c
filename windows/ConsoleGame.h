// One game on the standard streams of Windows: on a console with its line
// editing and history, word wrap and the key-press pause; through pipes and
// files with nothing but the game's own bytes.
#pragma once

// Plays one game with dice seeded from `seed`. Returns 0 when the game has
// ended, 1 when its output could not be written.
int playOnConsole(unsigned seed);
