// The earlier lines a front end keeps for each kind of prompt that recalls
// them, one T for each; a prompt that recalls nothing has none.
#pragma once

#include "LineRequest.h"

template <typename T>
struct EarlierLines {
  T commands;
  T itemNames;

  // The lines a prompt of `recall` recalls; null for a prompt that recalls
  // nothing.
  T* of(Recall recall) {
    switch (recall) {
      case Recall::Commands:
        return &commands;
      case Recall::ItemNames:
        return &itemNames;
      case Recall::Nothing:
        break;
    }
    return nullptr;
  }
};
