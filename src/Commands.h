// The commands the player types at the command prompt: the table that names
// them, matched in order, and the help text that lists them.
#pragma once

#include <span>
#include <string>
#include <string_view>

class Output;

enum class Command {
  West,
  North,
  East,
  South,
  Look,
  PickUp,
  Drop,
  Show,
  Use,
  Attack,
  Quit,
  Help,
  Unknown,
};

// Matches a typed command line, ignoring the case of ASCII letters only:
// the first alias of the table that equals the whole line.
Command parseCommand(const std::string& getInput);

// What Tab completes at the command prompt: every command's full name, in
// the table's order.
std::span<const std::string_view> commandNames();

// Writes the list of commands.
void showHelp(Output& out);
