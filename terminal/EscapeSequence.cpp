/*
 * Follows one escape sequence across calls, remembering only how far it has got. Each call first
 * falls back to None, so a sequence that ends or breaks needs no reset.
 */
#include "EscapeSequence.h"

namespace {

constexpr char32_t kEscape = 0x1b;

bool isFinal(char32_t character) {
  return character >= 0x40 && character <= 0x7e;
}

}  // namespace

EscapeSequence::Step EscapeSequence::take(char32_t character) {
  const State state = state_;
  state_ = State::None;
  switch (state) {
    case State::None:
      if (character != kEscape) return Step::Outside;
      state_ = State::Escape;
      return Step::Begins;
    // In ESC ESC the second ESC breaks the sequence and does not begin another.
    case State::Escape:
      // ESC [ starts a control sequence (CSI), ESC O a single shift (SS3).
      if (character != '[' && character != 'O') return Step::Breaks;
      state_ = character == '[' ? State::Csi : State::Ss3;
      return Step::GoesOn;
    case State::Csi:
      // In ESC [ 3 ~ the 3 (0x33) stays here and the ~ (0x7e) ends it.
      if (character >= 0x20 && character <= 0x3f) {
        state_ = State::Csi;
        return Step::GoesOn;
      }
      return isFinal(character) ? Step::Ends : Step::Breaks;
    case State::Ss3:
      return isFinal(character) ? Step::Ends : Step::Breaks;
  }
  return Step::Outside;
}
