// What the program asks of the terminal it runs on: whether the standard
// streams are terminals, the character set the player's locale names, and the
// width of the window.
#pragma once

bool standardInputIsTerminal();
bool standardOutputIsTerminal();

// Adopts the character set of the player's locale (LC_ALL, LC_CTYPE, LANG)
// for reading keys, and says whether it is UTF-8. A locale that is named but
// not installed is judged by its name: the first of the three variables that
// is set counts as UTF-8 when its codeset is "UTF-8" or "utf8", in any case,
// and then keys are read as UTF-8 all the same.
bool adoptLocaleCharacterSet();

// The judgement by name alone; null or empty means not set.
bool localeNameIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

// Columns of the terminal behind standard output, 0 when unknown. Asked of the
// terminal once, and again after each SIGWINCH.
int terminalWidth();
// Starts following window resizes (SIGWINCH) for terminalWidth().
void followTerminalWidth();
