// The bottom output layer of a native edition: where the game's bytes end up
// (a file descriptor, a Windows console). The first write that fails is kept
// for the program to report, and nothing is written after it: the rest could
// only arrive with a gap in it.
#pragma once

#include "OutputLayer.h"

class DeviceOutput : public OutputLayer {
 public:
  using OutputLayer::OutputLayer;

  // An errno for the first write that failed, or 0.
  int error() const { return error_; }

 protected:
  void noteError(int error) {
    if (error_ == 0) error_ = error;
  }

 private:
  int error_ = 0;
};
