/*
 * Passes output on to the descriptor and, once started, also keeps a copy, which take() hands over
 * and empties.
 */
#include "LastReply.h"

LastReply::LastReply(std::ostream& stream, int descriptor)
    : DescriptorOutput(stream, descriptor) {}

std::string LastReply::take() {
  std::string taken;
  taken.swap(reply_);
  return taken;
}

bool LastReply::deliver(const char* data, std::size_t size) {
  if (started_) reply_.append(data, size);
  return DescriptorOutput::deliver(data, size);
}
