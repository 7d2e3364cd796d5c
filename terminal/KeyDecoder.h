// The key that ends the key-press pause, told apart from what is typed after
// it. A key can be several bytes (an arrow sends ESC [ A, an accented letter
// two bytes of UTF-8) that may arrive in pieces: only the rest of that one
// key is dropped, and only while it arrives within a short window after the
// key's first byte. Everything else belongs to the first prompt.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "EscapeSequence.h"

class KeyDecoder {
 public:
  // How long after its first byte the rest of a key may still arrive.
  static constexpr std::chrono::milliseconds kWindow{50};

  // Takes bytes that arrived `since` after the first byte of the key (the
  // first call's first byte is the key).
  void take(std::string_view bytes, std::chrono::milliseconds since);
  // True while more of the key may still arrive: wait for it until kWindow
  // has passed since the key, then call finish().
  bool waiting() const { return state_ != State::Done && started_; }
  // The window has passed: whatever comes now is typed after the key.
  void finish() { state_ = State::Done; }
  // The bytes typed after the key, in order.
  const std::string& typedAfter() const { return typedAfter_; }

 private:
  enum class State { Start, Sequence, Utf8, Done };

  void takeByte(unsigned char byte);
  // Returns true when the byte is part of the key.
  bool continuesKey(unsigned char byte);

  State state_ = State::Start;
  bool started_ = false;
  EscapeSequence sequence_;  // where the key is an escape sequence
  int utf8Left_ = 0;  // continuation bytes the key's character still needs
  std::string typedAfter_;
};
