// The Windows edition's command line, as Windows programs have theirs.
#pragma once

#include <string>
#include <vector>

#include "CommandLineStyle.h"

// "/?" and "-?" ask for the usage too, which points to README.txt beside the
// program. Messages and stories show every character on a console (as
// UTF-16) and go to pipes and files in the ANSI code page, as other Windows
// programs write theirs. A file given as the one argument (dropped on the
// program, or opened with it) is a game file to go on with. In a console
// window of the program's own, the usage, the version, the list of kept
// games and a mistake are held open, so that they do not flash by.
CommandLineStyle windowsCommandLineStyle();

// The command line as the system has it, in UTF-16, made UTF-8: no
// character of a name is lost to the ANSI code page.
std::vector<std::string> utf8Arguments(int argc, wchar_t* argv[]);
