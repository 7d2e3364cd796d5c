// What the program asks of the Windows console it runs in: whether the
// standard streams are the console, the window's width, and standard streams
// that carry bytes as they are.
#pragma once

#include <windows.h>

// Standard input, output and error in binary mode: no "\r\n" for "\n" out,
// no "\r" taken away in. Called first, before anything is written.
void useBinaryStandardStreams();

// The console behind standard input or output, or null when that stream is a
// pipe, a file or nothing.
HANDLE consoleInput();
HANDLE consoleOutput();
// The same for standard error.
HANDLE consoleError();

// Columns of the console window behind standard output, 0 when unknown.
int consoleWidth();
