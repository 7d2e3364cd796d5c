/*
 * Puts a buffer in front of a stream's own: a full buffer arrives through overflow, a flush
 * through sync, and both empty it through deliverBuffered.
 */
#include "OutputLayer.h"

#include <iostream>

OutputLayer::OutputLayer(std::ostream& stream)
    : stream_(stream), below_(stream.rdbuf()) {
  setp(buffer_, buffer_ + sizeof buffer_);
  stream_.rdbuf(this);
}

// Stacked layers must end in reverse order, since each puts back the buffer it found.
OutputLayer::~OutputLayer() { stream_.rdbuf(below_); }

OutputLayer::int_type OutputLayer::overflow(int_type ch) {
  if (!deliverBuffered()) return traits_type::eof();
  if (!traits_type::eq_int_type(ch, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
  }
  return traits_type::not_eof(ch);
}

int OutputLayer::sync() { return deliverBuffered() && flushBelow() ? 0 : -1; }

bool OutputLayer::deliverBuffered() {
  const auto size = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_, buffer_ + sizeof buffer_);
  return size == 0 || deliver(buffer_, size);
}

bool writeAndFlush(std::string_view text) {
  std::cout << text;
  return static_cast<bool>(std::cout.flush());
}
