// What the program asks of the terminal it runs on: whether the standard
// streams are terminals, the character set the player's locale names, and the
// width of the window.
#pragma once

#include <string_view>

bool standardInputIsTerminal();
bool standardOutputIsTerminal();

// The character sets the game's text is shown in.
enum class Charset { Utf8, Windows1252, Other };

// Adopts the character set of the player's locale (LC_ALL, LC_CTYPE, LANG)
// for reading keys, and says which it is. A locale that is named but not
// installed is judged by its name (charsetOfLocaleName); a UTF-8 one then
// reads keys through a UTF-8 locale that is installed, where there is one.
Charset adoptLocaleCharset();

// The judgement by name alone: the first of the three variables that is set
// (null or empty means not set) decides by its codeset, "UTF-8" or "utf8",
// "CP1252" or "windows-1252", in any letter case.
Charset charsetOfLocaleName(const char* lcAll, const char* lcCtype,
                            const char* lang);

// The same for a codeset's name alone, as nl_langinfo(CODESET) gives it.
Charset charsetOfCodeset(std::string_view codeset);

// Columns of the terminal behind standard output, 0 when unknown. Asked of the
// terminal once, and again after each resize (see followResizes()).
int terminalWidth();
