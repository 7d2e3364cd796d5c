#include "PageOutput.h"

#include <emscripten.h>

namespace {

// The body is JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(void, showOnPage, (const char* data, std::size_t size), {
  Module.showText(HEAPU8.slice(data, data + size));
});
// clang-format on

}  // namespace

PageOutput::PageOutput(std::ostream& stream) : OutputLayer(stream) {}

PageOutput::~PageOutput() { sync(); }

bool PageOutput::deliver(const char* data, std::size_t size) {
  showOnPage(data, size);
  return true;
}
