#include "Room.h"

#include <iostream>
#include <utility>

Room::Room(std::string name, std::string description)
    : name(std::move(name)), description(std::move(description)) {}

void Room::displayName() const { std::cout << name << '\n'; }

void Room::displayDescription() const { std::cout << description << '\n'; }

void showRoom(const Room* room) {
  room->displayName();
  room->displayDescription();
  room->displayItems();
}

void Room::displayItems() const {
  if (items.empty()) return;
  std::cout << "\nItems of Intrest: \n\n";
  for (const Item& item : items) std::cout << item.name << '\n';
}
