// What a fuzz target does when one of its properties does not hold: it says
// which property broke and for which input, then aborts, so that libFuzzer
// keeps the input as a finding and a replay of it fails.
#pragma once

#include <string>
#include <string_view>

// Writes "property broken: PROPERTY" and the input to standard error, then
// aborts.
[[noreturn]] void propertyBroken(std::string_view property,
                                 std::string_view input);

// Checks one property; `describeInput` is called only when it broke.
template <typename Describe>
void checkProperty(bool holds, std::string_view property,
                   const Describe& describeInput) {
  if (!holds) propertyBroken(property, describeInput());
}

// `bytes` as a C string literal spells them: "a\tb\x92".
std::string quoted(std::string_view bytes);
