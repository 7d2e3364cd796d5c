/*
 * Writes a room's texts and the names of its items to an Output, one to a line, and changes
 * nothing in the room.
 */
#include "Room.h"

#include <utility>

#include "Output.h"

Room::Room(std::string roomName, std::string roomDescription)
    : name(std::move(roomName)), description(std::move(roomDescription)) {}

void Room::displayName(Output& out) const { out << name << '\n'; }

void Room::displayDescription(Output& out) const { out << description << '\n'; }

// `room` must not be null.
void showRoom(const Room* room, Output& out) {
  room->displayName(out);
  room->displayDescription(out);
  room->displayItems(out);
}

void Room::displayItems(Output& out) const {
  // Returns before the heading, which would otherwise stand over nothing.
  if (items.empty()) return;
  out << "\nItems of Intrest: \n\n";
  for (const Item& item : items) out << item.name << '\n';
}
