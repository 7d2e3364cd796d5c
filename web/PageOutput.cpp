#include "PageOutput.h"

#include <emscripten.h>

namespace {

// The body is JavaScript, which clang-format would mangle.
// clang-format off
// Hands the bytes to the page; false when the page could not show them.
EM_JS(bool, showOnPage, (const char* data, std::size_t size), {
  try {
    Module.showText(HEAPU8.slice(data, data + size));
    return true;
  } catch (error) {
    console.error(error);
    return false;
  }
});
// clang-format on

}  // namespace

PageOutput::PageOutput(std::ostream& stream) : OutputLayer(stream) {}

PageOutput::~PageOutput() { sync(); }

bool PageOutput::deliver(const char* data, std::size_t size) {
  return showOnPage(data, size);
}
