// An item lying in a room or carried by the player. Items are plain values:
// they are copied whenever they change hands.
#pragma once

#include <string>

class Item {
 public:
  Item(std::string itemName, std::string itemDescription);

  std::string name;
  // Shown right after the name in the inventory listing, so it carries its
  // own separator (" - ...").
  std::string description;
};
