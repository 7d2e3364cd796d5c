// The test build of the page: the input ends once a test has set
// window.kingsDungeonInputEnds, at the next line the page hands over.
#include <emscripten.h>

#include "EndOfInput.h"

namespace {

// The body is JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(bool, testSaysInputEnds, (), {
  return window.kingsDungeonInputEnds === true;
});
// clang-format on

}  // namespace

bool pageInputHasEnded() { return testSaysInputEnds(); }
