// Whether the page's input has ended, as the end of a piped file ends the
// game's input. A player's page never ends it: on a page Ctrl-D is the
// browser's bookmark key, and no other key may end a game. The test build of
// the page ends it when a browser test says so, to replay the recorded
// sessions that end at the end of their input.
#pragma once

// Asked after each line the page hands over; true ends the input there.
bool pageInputHasEnded();
