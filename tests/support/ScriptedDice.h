// Dice for tests: every roll comes from a script, in order, so a fight plays
// out exactly as a test says. Linked in place of the game's random dice.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Replaces whatever is left of the script with these rolls (1 to 20 each).
void scriptRolls(std::vector<int> rolls);

// Reads a script of whitespace-separated rolls; '#' starts a comment that runs
// to the end of the line. False when the file cannot be read or holds anything
// but rolls from 1 to 20.
bool scriptRollsFromFile(const std::string& path);

std::size_t rollsLeft();
