// What a key pressed at a console prompt asks of the line being typed.
#pragma once

#include <windows.h>

struct EditingKey {
  enum class Action {
    None,         // a key that edits nothing, or no key at all
    Type,         // `character` goes into the line
    EraseBefore,  // Backspace
    EraseAfter,   // Delete
    Left,
    Right,
    WordLeft,   // Ctrl-Left
    WordRight,  // Ctrl-Right
    Home,
    End,
    Clear,     // Esc
    Older,     // Up
    Newer,     // Down
    Complete,  // Tab
    Enter,
  };
  Action action = Action::None;
  wchar_t character = 0;
  // A key held down comes once with the count of its repeats.
  WORD times = 1;
};

// The editing key that a console input event brings. Ctrl-Z is typed as
// the character 0x1A; a character beyond UTF-16's first plane comes as '?'.
EditingKey editingKeyOf(const INPUT_RECORD& event);
