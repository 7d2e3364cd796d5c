// The keys a console hands the Windows edition, and what each asks of the
// line being typed.
#include <gtest/gtest.h>

#include "EditingKey.h"

namespace {

using Action = EditingKey::Action;

// The defaults describe a key pressed once with no control keys held, so each case spells out only
// what differs.
INPUT_RECORD keyEvent(WORD key, wchar_t character, DWORD state = 0,
                      bool down = true, WORD repeats = 1) {
  // Zeroing the record first leaves the fields not set below, such as the scan code, at a known
  // value.
  INPUT_RECORD event{};
  event.EventType = KEY_EVENT;
  event.Event.KeyEvent.bKeyDown = down;
  event.Event.KeyEvent.wRepeatCount = repeats;
  event.Event.KeyEvent.wVirtualKeyCode = key;
  event.Event.KeyEvent.uChar.UnicodeChar = character;
  event.Event.KeyEvent.dwControlKeyState = state;
  return event;
}

}  // namespace

// AltGr arrives as left Ctrl with right Alt, so a held Ctrl alone must not rule out typing: there
// the "@" counts. Ctrl-H and Backspace carry the same character and both erase. Esc has to be
// known by its key code, since its character may be 0. A character outside the 16-bit range comes
// as two events; the first half types "?" and the second nothing, so the pair leaves one "?".
// Letting a key go asks nothing, except for Alt when it brings a character.
TEST(EditingKeyTest, WhatEachKeyAsks) {
  const struct {
    const char* what;
    INPUT_RECORD event;
    Action action;
    // Zero for every action but Type, so a control character such as Enter's carriage return is
    // not passed on with its action.
    wchar_t character;
  } cases[] = {
      {"a letter", keyEvent('A', L'a'), Action::Type, L'a'},
      {"a letter Wine hands on", keyEvent(0, L'\u00e9'), Action::Type,
       L'\u00e9'},
      {"AltGr and a key",
       keyEvent('Q', L'@', LEFT_CTRL_PRESSED | RIGHT_ALT_PRESSED), Action::Type,
       L'@'},
      {"Ctrl-Z", keyEvent('Z', L'\x1a', LEFT_CTRL_PRESSED), Action::Type,
       L'\x1a'},
      {"half of a pair", keyEvent(0, L'\xd83d'), Action::Type, L'?'},
      {"its other half", keyEvent(0, L'\xdc09'), Action::None, 0},
      {"Enter", keyEvent(VK_RETURN, L'\r'), Action::Enter, 0},
      {"Backspace", keyEvent(VK_BACK, L'\b'), Action::EraseBefore, 0},
      {"Ctrl-H", keyEvent('H', L'\b', LEFT_CTRL_PRESSED), Action::EraseBefore,
       0},
      {"Delete", keyEvent(VK_DELETE, 0), Action::EraseAfter, 0},
      {"Tab", keyEvent(VK_TAB, L'\t'), Action::Complete, 0},
      {"Esc", keyEvent(VK_ESCAPE, L'\x1b'), Action::Clear, 0},
      {"Esc as Wine hands it on", keyEvent(VK_ESCAPE, 0), Action::Clear, 0},
      {"Left", keyEvent(VK_LEFT, 0), Action::Left, 0},
      {"Ctrl-Left", keyEvent(VK_LEFT, 0, RIGHT_CTRL_PRESSED), Action::WordLeft,
       0},
      {"Right", keyEvent(VK_RIGHT, 0), Action::Right, 0},
      {"Ctrl-Right", keyEvent(VK_RIGHT, 0, LEFT_CTRL_PRESSED),
       Action::WordRight, 0},
      {"Home", keyEvent(VK_HOME, 0), Action::Home, 0},
      {"End", keyEvent(VK_END, 0), Action::End, 0},
      {"Up", keyEvent(VK_UP, 0), Action::Older, 0},
      {"Down", keyEvent(VK_DOWN, 0), Action::Newer, 0},
      {"Shift alone", keyEvent(VK_SHIFT, 0, SHIFT_PRESSED), Action::None, 0},
      {"F7", keyEvent(VK_F7, 0), Action::None, 0},
      {"Ctrl-A", keyEvent('A', L'\x01', LEFT_CTRL_PRESSED), Action::None, 0},
      {"a key let go", keyEvent('A', L'a', 0, false), Action::None, 0},
      {"Alt let go after a character's number",
       keyEvent(VK_MENU, L'\u00e9', 0, false), Action::Type, L'\u00e9'},
  };
  for (const auto& c : cases) {
    const EditingKey key = editingKeyOf(c.event);
    EXPECT_EQ(key.action, c.action) << c.what;
    EXPECT_EQ(key.character, c.character) << c.what;
  }
  // The record's event data is a union, so its type has to be checked before any key field is
  // read.
  INPUT_RECORD focus{};
  focus.EventType = FOCUS_EVENT;
  EXPECT_EQ(editingKeyOf(focus).action, Action::None) << "no key at all";
}

TEST(EditingKeyTest, AKeyHeldDownCountsItsRepeats) {
  // Three repeats in one event ask for three erasures. A count of 0 is taken as 1, so a key
  // reported as pressed acts at least once.
  EXPECT_EQ(editingKeyOf(keyEvent(VK_BACK, L'\b', 0, true, 3)).times, 3);
  EXPECT_EQ(editingKeyOf(keyEvent('A', L'a', 0, true, 0)).times, 1);
}
