// The bottom output layer on a Windows console: the game's Windows-1252 text
// written as UTF-16, so that it shows right whatever the console's code page.
#pragma once

#include <windows.h>

#include <cstddef>
#include <ostream>

#include "OutputLayer.h"

// Writes a stream to a console screen buffer with WriteConsoleW, once per
// flush. The first failed write marks the stream bad and is kept for the
// program to report.
class ConsoleOutput : public OutputLayer {
 public:
  ConsoleOutput(std::ostream& stream, HANDLE console);
  ~ConsoleOutput() override;

  // An errno for the first write that failed, or 0.
  int error() const { return error_; }

 protected:
  bool deliver(const char* data, std::size_t size) override;

 private:
  HANDLE console_;
  int error_ = 0;
};
