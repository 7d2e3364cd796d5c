// The earlier lines a front end keeps for each kind of prompt that recalls
// them, one T for each; a prompt that recalls nothing has none.
#pragma once

#include <cstddef>

#include "LineRequest.h"

// The most lines each kind of prompt keeps for recall, on every edition (the
// build hands it to the web page too); the oldest is let go first.
inline constexpr std::size_t kMostRecalled = 500;

template <typename T>
struct EarlierLines {
  T commands;
  T itemNames;

  // The lines a prompt that asks for `asked` recalls; null for a prompt
  // that recalls nothing (a riddle's).
  T* of(Asked asked) {
    switch (asked) {
      case Asked::Command:
        return &commands;
      case Asked::ItemName:
        return &itemNames;
      case Asked::Answer:
        break;
    }
    return nullptr;
  }
};
