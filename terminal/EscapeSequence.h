// The escape sequences that cursor and function keys send, followed one
// character at a time: ESC [, parameters and intermediates (0x20 to 0x3f) and
// a final character (ESC [ 3 ~), or ESC O and a final character (ESC O H).
// Both readers of keys follow them with one: the line editor, which never
// counts a key's characters as text, and the pause, which drops the rest of
// its key.
#pragma once

class EscapeSequence {
 public:
  // What a character is to the sequence.
  enum class Step {
    Outside,  // none is under way, and the character starts none
    Begins,   // ESC
    GoesOn,   // the [ or O after ESC, or a parameter or intermediate
    Ends,     // the final character
    Breaks,   // a character no sequence has there (ESC b, ESC ESC): the
              // sequence is over before it
  };

  Step take(char32_t character);

 private:
  enum class State { None, Escape, Csi, Ss3 };
  State state_ = State::None;
};
