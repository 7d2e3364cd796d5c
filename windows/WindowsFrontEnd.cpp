#include "WindowsFrontEnd.h"

#include <unistd.h>

#include "Console.h"
#include "ConsoleHold.h"
#include "ConsoleInput.h"
#include "ConsoleOutput.h"
#include "DescriptorOutput.h"
#include "WindowsFileInput.h"

namespace {

constexpr const wchar_t* kTitle = L"King's Dungeon";

}  // namespace

WindowsFrontEnd::WindowsFrontEnd()
    : input_(consoleInput()), output_(consoleOutput()) {
  if (input_ != nullptr || output_ != nullptr) {
    console_.emplace(input_, output_);
    console_->showTitle(kTitle);
  }
}

std::unique_ptr<DeviceOutput> WindowsFrontEnd::openOutput(
    std::ostream& stream) {
  if (output_ != nullptr)
    return std::make_unique<ConsoleOutput>(stream, output_);
  return std::make_unique<DescriptorOutput>(stream, STDOUT_FILENO);
}

// Text is wrapped one column short of the window: a console moves the cursor
// to the next line as soon as the last column is written, so a full line and
// its own line end would show an empty line between them.
int WindowsFrontEnd::wrapWidth() {
  const int width = consoleWidth();
  return width > 1 ? width - 1 : 0;
}

std::unique_ptr<LineSource> WindowsFrontEnd::openLines() {
  if (input_ != nullptr) {
    return std::make_unique<ConsoleInput>(input_, output_,
                                          console_->inputMode());
  }
  return std::make_unique<WindowsFileInput>(output_ != nullptr);
}

void WindowsFrontEnd::afterGame() { holdOwnConsole(); }
