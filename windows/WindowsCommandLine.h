// The Windows edition's command line, as Windows programs have theirs.
#pragma once

#include "CommandLineStyle.h"

// "/?" and "-?" ask for the usage too, which points to README.txt beside the
// program; after a mistake a console window of the program's own is held
// open, so that a file dropped on the program does not flash its message by.
CommandLineStyle windowsCommandLineStyle();
