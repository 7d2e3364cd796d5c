// Lines from a file or a pipe on Windows.
#pragma once

#include <streambuf>

#include "StreamInput.h"
#include "WindowsText.h"

// Lines read from standard input where it is a file or a pipe, as Windows
// writes text: a line may end in "\r\n", and the text may start with a
// byte-order mark (see WindowsText). std::cin reads through it while it
// lives.
class WindowsFileInput : public StreamInput {
 public:
  // `onScreen`: whether standard output is the console.
  explicit WindowsFileInput(bool onScreen);
  ~WindowsFileInput() override;
  WindowsFileInput(const WindowsFileInput&) = delete;
  WindowsFileInput& operator=(const WindowsFileInput&) = delete;

 private:
  WindowsText text_;
  std::streambuf* before_;
};
