// The bottom output layer on a Windows console: the game's Windows-1252 text
// written as UTF-16, so that it shows right whatever the console's code page.
#pragma once

#include <windows.h>

#include <cstddef>
#include <ostream>

#include "DeviceOutput.h"

// Writes a stream to a console screen buffer with WriteConsoleW, once per
// flush.
class ConsoleOutput : public DeviceOutput {
 public:
  ConsoleOutput(std::ostream& stream, HANDLE console);
  ~ConsoleOutput() override;

 protected:
  bool deliver(const char* data, std::size_t size) override;

 private:
  HANDLE console_;
};
