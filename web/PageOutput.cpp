#include "PageOutput.h"

#include <emscripten.h>

namespace {

EM_JS(void, showOnPage, (const char* data, std::size_t size),
      { Module.showText(HEAPU8.slice(data, data + size)); });

}  // namespace

PageOutput::PageOutput(std::ostream& stream) : OutputLayer(stream) {}

PageOutput::~PageOutput() { sync(); }

bool PageOutput::deliver(const char* data, std::size_t size) {
  showOnPage(data, size);
  return true;
}
