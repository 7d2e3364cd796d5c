// A stream written straight to a file descriptor: standard output of the
// terminal edition, and of the Windows edition through pipes and files.
#pragma once

#include <cstddef>
#include <ostream>

#include "DeviceOutput.h"

// One write() per flush, however the C library would have buffered it.
class DescriptorOutput : public DeviceOutput {
 public:
  DescriptorOutput(std::ostream& stream, int descriptor);
  ~DescriptorOutput() override;

 protected:
  bool deliver(const char* data, std::size_t size) override;

 private:
  int descriptor_;
};
