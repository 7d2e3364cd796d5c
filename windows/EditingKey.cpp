#include "EditingKey.h"

#include <algorithm>

namespace {

using Action = EditingKey::Action;

constexpr wchar_t kCtrlZ = L'\x1a';

EditingKey act(Action action, WORD times = 1) {
  return {.action = action, .character = 0, .times = times};
}

// A character as the line takes it: the two halves of a surrogate pair make
// one character that Windows-1252 has not, shown as '?'.
EditingKey typed(wchar_t character, WORD times) {
  if (IS_LOW_SURROGATE(character)) return {};
  if (IS_HIGH_SURROGATE(character)) character = L'?';
  return {.action = Action::Type, .character = character, .times = times};
}

// The keys that edit, whatever character they carry.
EditingKey byKey(const KEY_EVENT_RECORD& key, WORD times) {
  const bool ctrl =
      (key.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  switch (key.wVirtualKeyCode) {
    case VK_RETURN:
      return act(Action::Enter);
    case VK_BACK:
      return act(Action::EraseBefore, times);
    case VK_DELETE:
      return act(Action::EraseAfter, times);
    case VK_TAB:
      return act(Action::Complete);
    case VK_ESCAPE:
      return act(Action::Clear);
    case VK_LEFT:
      return act(ctrl ? Action::WordLeft : Action::Left, times);
    case VK_RIGHT:
      return act(ctrl ? Action::WordRight : Action::Right, times);
    case VK_HOME:
      return act(Action::Home);
    case VK_END:
      return act(Action::End);
    case VK_UP:
      return act(Action::Older, times);
    case VK_DOWN:
      return act(Action::Newer, times);
    default:
      return {};
  }
}

// Control characters that stand for editing keys (Ctrl-H, Ctrl-M, ...), and
// the characters typed.
EditingKey byCharacter(wchar_t character, WORD times) {
  switch (character) {
    case L'\b':
      return act(Action::EraseBefore, times);
    case L'\r':
    case L'\n':
      return act(Action::Enter);
    case L'\t':
      return act(Action::Complete);
    case L'\x1b':
      return act(Action::Clear);
    case kCtrlZ:
      return typed(character, times);
    default:
      if (character < L' ' || character == L'\x7f') return {};
      return typed(character, times);
  }
}

}  // namespace

EditingKey editingKeyOf(const INPUT_RECORD& event) {
  if (event.EventType != KEY_EVENT) return {};
  const KEY_EVENT_RECORD& key = event.Event.KeyEvent;
  const wchar_t character = key.uChar.UnicodeChar;
  if (!key.bKeyDown) {
    // Alt and a character's number on the keypad: the character comes as
    // Alt is let go.
    if (key.wVirtualKeyCode == VK_MENU && character != 0) {
      return typed(character, 1);
    }
    return {};
  }
  const WORD times = std::max<WORD>(key.wRepeatCount, 1);
  const EditingKey byItsKey = byKey(key, times);
  if (byItsKey.action != Action::None) return byItsKey;
  return byCharacter(character, times);
}
