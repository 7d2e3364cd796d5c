/*
 * Copies bytes on their way to the descriptor while keeping_ is set; take() hands over and empties
 * the copy.
 */
#include "ReplyKeeper.h"

ReplyKeeper::ReplyKeeper(std::ostream& stream, int descriptor)
    : DescriptorOutput(stream, descriptor) {}

std::string ReplyKeeper::take() {
  std::string taken;
  taken.swap(kept_);
  return taken;
}

bool ReplyKeeper::deliver(const char* data, std::size_t size) {
  if (keeping_) kept_.append(data, size);
  return DescriptorOutput::deliver(data, size);
}
