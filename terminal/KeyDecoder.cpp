/*
 * Splits the bytes read at the pause into one key, which is dropped, and what follows, which is
 * kept in order. The first byte decides how the rest of the key is recognised.
 */
#include "KeyDecoder.h"

#include "Utf8.h"

void KeyDecoder::take(std::string_view bytes, std::chrono::milliseconds since) {
  // Comes before the bytes are looked at: a batch at 60 ms is all kept, while one at exactly 50 ms
  // can still complete the key.
  if (started_ && since > kWindow) finish();
  for (char byte : bytes) takeByte(static_cast<unsigned char>(byte));
}

void KeyDecoder::takeByte(unsigned char byte) {
  if (!started_) {
    started_ = true;
    const std::size_t length = utf8Length(byte);
    utf8Left_ = length > 1 ? static_cast<int>(length) - 1 : 0;
    state_ = sequence_.take(byte) == EscapeSequence::Step::Begins
                 ? State::Sequence
             : utf8Left_ > 0 ? State::Utf8
                             : State::Done;
    return;
  }
  if (state_ != State::Done && continuesKey(byte)) return;
  // The byte that breaks a key is kept: ESC then b drops ESC and leaves b.
  state_ = State::Done;
  typedAfter_ += static_cast<char>(byte);
}

bool KeyDecoder::continuesKey(unsigned char byte) {
  switch (state_) {
    case State::Sequence:
      switch (sequence_.take(byte)) {
        case EscapeSequence::Step::GoesOn:
          return true;
        case EscapeSequence::Step::Ends:
          state_ = State::Done;
          return true;
        case EscapeSequence::Step::Outside:
        case EscapeSequence::Step::Begins:
        case EscapeSequence::Step::Breaks:
          break;
      }
      return false;
    case State::Utf8:
      if (!continuesUtf8(byte)) return false;
      if (--utf8Left_ == 0) state_ = State::Done;
      return true;
    case State::Start:
    case State::Done:
      break;
  }
  return false;
}
