#include "WindowsFileInput.h"

#include <io.h>

#include <climits>
#include <iostream>

namespace {

constexpr int kStandardInput = 0;

// What standard input has, up to `size` bytes: a pipe gives what has come.
long readStandardInput(char* data, std::size_t size) {
  const unsigned count = size < INT_MAX ? static_cast<unsigned>(size) : INT_MAX;
  return _read(kStandardInput, data, count);
}

}  // namespace

WindowsFileInput::WindowsFileInput(bool onScreen)
    : StreamInput(Settings{
          .pause = nullptr, .onScreen = onScreen, .crlfLineEnds = true}),
      text_(readStandardInput),
      before_(std::cin.rdbuf(&text_)) {}

WindowsFileInput::~WindowsFileInput() { std::cin.rdbuf(before_); }
