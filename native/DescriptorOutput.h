// The bottom output layer of the native editions: a stream written straight
// to a file descriptor.
#pragma once

#include <cstddef>
#include <ostream>

#include "OutputLayer.h"

// Writes a stream to a file descriptor, one write() per flush, however the C
// library would have buffered it. The first failed write marks the stream bad
// and is kept for the program to report.
class DescriptorOutput : public OutputLayer {
 public:
  DescriptorOutput(std::ostream& stream, int descriptor);
  ~DescriptorOutput() override;

  // The errno of the first write that failed, or 0.
  int error() const { return error_; }

 protected:
  bool deliver(const char* data, std::size_t size) override;

 private:
  int descriptor_;
  int error_ = 0;
};
