// The end of a game in a console window of its own, which closes as soon as
// the program ends: the player gets to read the last words first.
#pragma once

// Where the console is the program's alone (started from Explorer, a new
// Windows Terminal tab or `start`) and both standard input and output are
// that console: throws away keys typed ahead (an Enter pressed during the
// last fight must not close the window unread), ends the line if the cursor
// is not at its start, writes "Press any key to close . . . " and waits for
// one key, as the pause takes one. Nothing where a shell or another program
// shares the console, where either stream is a pipe or a file, or once Ctrl-C,
// Ctrl-Break or closing the window has reached the program: it is to go now.
void holdOwnConsole();
