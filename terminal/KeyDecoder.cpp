#include "KeyDecoder.h"

namespace {

constexpr unsigned char kEscape = 0x1b;

// How many continuation bytes follow a UTF-8 lead byte; 0 for any other byte.
int continuationBytesAfter(unsigned char lead) {
  if (lead >= 0xc2 && lead <= 0xdf) return 1;
  if (lead >= 0xe0 && lead <= 0xef) return 2;
  if (lead >= 0xf0 && lead <= 0xf4) return 3;
  return 0;
}

}  // namespace

void KeyDecoder::take(std::string_view bytes, std::chrono::milliseconds since) {
  if (started_ && since > kWindow) finish();
  for (char byte : bytes) takeByte(static_cast<unsigned char>(byte));
}

void KeyDecoder::takeByte(unsigned char byte) {
  if (!started_) {
    started_ = true;
    utf8Left_ = continuationBytesAfter(byte);
    state_ = byte == kEscape ? State::Escape
             : utf8Left_ > 0 ? State::Utf8
                             : State::Done;
    return;
  }
  if (state_ != State::Done && continuesKey(byte)) return;
  state_ = State::Done;
  typedAfter_ += static_cast<char>(byte);
}

bool KeyDecoder::continuesKey(unsigned char byte) {
  switch (state_) {
    case State::Escape:
      // ESC [ starts a control sequence (CSI), ESC O a single shift (SS3),
      // as cursor and function keys send them.
      if (byte != '[' && byte != 'O') return false;
      state_ = byte == '[' ? State::Csi : State::Ss3;
      return true;
    case State::Csi:
      // Parameter and intermediate bytes go on; a final byte ends the key.
      if (byte >= 0x20 && byte <= 0x3f) return true;
      if (byte >= 0x40 && byte <= 0x7e) {
        state_ = State::Done;
        return true;
      }
      return false;
    case State::Ss3:
      if (byte < 0x40 || byte > 0x7e) return false;
      state_ = State::Done;
      return true;
    case State::Utf8:
      if (byte < 0x80 || byte > 0xbf) return false;
      if (--utf8Left_ == 0) state_ = State::Done;
      return true;
    case State::Start:
    case State::Done:
      break;
  }
  return false;
}
