// The fixed dungeon as built: its rooms, exits, riddles, enemies and items.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Map.h"
#include "Output.h"

namespace {

// Every room reachable from the start, keyed by name without its leading
// line end.
std::map<std::string, Room*> roomsByName(const Map& map) {
  // Walks the exits with a list of rooms still to visit; `rooms` doubles as the record of those
  // already seen.
  std::map<std::string, Room*> rooms;
  std::vector<Room*> toVisit{map.startRoom};
  while (!toVisit.empty()) {
    Room* room = toVisit.back();
    toVisit.pop_back();
    // emplace() adds nothing for a name it already holds, and skipping such a room ends the walk,
    // since passages lead both ways. Two rooms of the same name would count as one. substr(1)
    // takes off the line end that begins a room's name and would throw for an empty name.
    if (!rooms.emplace(room->name.substr(1), room).second) continue;
    for (Room* next : {room->north, room->east, room->south, room->west}) {
      if (next != nullptr) toVisit.push_back(next);
    }
  }
  return rooms;
}

// Keeps the order in which the items lie, so comparisons check the order as well as the names.
std::vector<std::string> itemNames(const Room* room) {
  std::vector<std::string> names;
  for (const Item& item : room->items) names.push_back(item.name);
  return names;
}

}  // namespace

TEST(MapTest, ShowsTheStartRoomWithItsTorch) {
  Map map;
  Output out;
  showRoom(map.startRoom, out);
  // The empty first line is the line end at the front of the room's name. The torch is listed by
  // name only, without its description.
  EXPECT_EQ(out.take(),
            "\n"
            "Gloomy Entrance\n"
            "\n"
            "You find yourself in a dimly lit stone chamber with damp walls.\n"
            "Flickering torches cast eerie shadows. Three paths lie ahead: \n"
            "a narrow stone door to the north, an archway leading into "
            "darkness to the east, \n"
            "and a rugged passage descending southwards.\n"
            "\n"
            "Items of Intrest: \n"
            "\n"
            "torch\n");
}

TEST(MapTest, EveryPassageLeadsBackAndAllTwelveRoomsAreReachable) {
  Map map;
  const auto rooms = roomsByName(map);
  // A room that lost its last connection would not be found by the walk, so it would be missing
  // from this count.
  EXPECT_EQ(rooms.size(), 12u);
  int exits = 0;
  for (const auto& [name, room] : rooms) {
    SCOPED_TRACE(name);
    // Each exit paired with the exit that should lead back.
    const std::pair<Room*, Room * Room::*> ways[] = {
        {room->north, &Room::south},
        {room->east, &Room::west},
        {room->south, &Room::north},
        {room->west, &Room::east}};
    // `back` is a pointer to a member, so next->*back reads the opposite exit of the neighbour:
    // for the entrance's east exit, the west exit of the hallway, which must be the entrance
    // again.
    for (const auto& [next, back] : ways) {
      if (next == nullptr) continue;
      ++exits;
      EXPECT_EQ(next->*back, room);
    }
  }
  // Each passage is counted from both ends, so 22 exits are 11 passages. Eleven passages joining
  // twelve rooms leave no loop: there is just one route between two rooms.
  EXPECT_EQ(exits, 22);
}

TEST(MapTest, ExitsFollowTheDungeonPlan) {
  Map map;
  auto rooms = roomsByName(map);
  // One row for each room, with nullptr for a wall. Walls are compared too, so an added exit fails
  // the test as much as a missing one. A passage appears in two rows, and both must change
  // together.
  const struct {
    const char* room;
    const char* north;
    const char* east;
    const char* south;
    const char* west;
  } plan[] = {
      {"Gloomy Entrance", "Armory of the Fallen", "Endless Hallway",
       "Abandoned Camp", nullptr},
      {"Armory of the Fallen", nullptr, nullptr, "Gloomy Entrance", nullptr},
      {"Endless Hallway", nullptr, "Barracks of the Lost", nullptr,
       "Gloomy Entrance"},
      {"Abandoned Camp", "Gloomy Entrance", nullptr, nullptr, nullptr},
      {"Barracks of the Lost", "Haunted Bedroom", nullptr, "Storage Room",
       "Endless Hallway"},
      {"Storage Room", "Barracks of the Lost", nullptr, nullptr, nullptr},
      {"Haunted Bedroom", nullptr, "Old Library", "Barracks of the Lost",
       nullptr},
      {"Old Library", nullptr, nullptr, "Hidden Study", "Haunted Bedroom"},
      {"Hidden Study", "Old Library", nullptr, "Treasures Room", nullptr},
      {"Treasures Room", "Hidden Study", "Hall of Echoes", "Forgotten Shrine",
       nullptr},
      {"Forgotten Shrine", "Treasures Room", nullptr, nullptr, nullptr},
      {"Hall of Echoes", nullptr, nullptr, nullptr, "Treasures Room"},
  };
  // A missing exit becomes "(none)" on both sides, so a failure prints readable names and no null
  // pointer is read or made into a string.
  auto nameOf = [](const Room* room) {
    return room ? room->name.substr(1) : std::string("(none)");
  };
  auto expected = [](const char* name) {
    return name ? std::string(name) : std::string("(none)");
  };
  for (const auto& row : plan) {
    SCOPED_TRACE(row.room);
    // at() throws for a name that was not reached, which fails the test; operator[] would add a
    // null room, and the next line would read through it.
    const Room* room = rooms.at(row.room);
    EXPECT_EQ(nameOf(room->north), expected(row.north));
    EXPECT_EQ(nameOf(room->east), expected(row.east));
    EXPECT_EQ(nameOf(room->south), expected(row.south));
    EXPECT_EQ(nameOf(room->west), expected(row.west));
  }
}

TEST(MapTest, FourRoomsAreSealedByUnsolvedRiddles) {
  Map map;
  // The key is the room behind the door, because the riddle is stored in the room that is entered.
  const std::map<std::string, std::string> answers = {
      {"Barracks of the Lost", "echo"},
      {"Hidden Study", "darkness"},
      {"Forgotten Shrine", "cloud"},
      {"Hall of Echoes", "river"}};
  // Goes through the rooms and not the table, so a riddle in a room that should have none is
  // noticed as well.
  for (const auto& [name, room] : roomsByName(map)) {
    SCOPED_TRACE(name);
    const auto answer = answers.find(name);
    if (answer == answers.end()) {
      EXPECT_EQ(room->riddle, nullptr);
      continue;
    }
    // ASSERT, because the lines below read through the pointer.
    ASSERT_NE(room->riddle, nullptr);
    EXPECT_EQ(room->riddle->answer, answer->second);
    EXPECT_FALSE(room->riddle->solved);
  }
}

TEST(MapTest, ThreeRoomsHoldLivingEnemies) {
  Map map;
  const struct {
    const char* enemy;
    int health;
    int attack;
  } expected[] = {{"Skeletal Guardian", 20, 3},
                  {"Spectral Wraith", 40, 7},
                  {"Crimson Dragon", 120, 14}};
  // Room name to index in `expected`. A new enemy needs an entry in both tables, and the indices
  // must stay in step with the order above.
  const std::map<std::string, int> where = {{"Armory of the Fallen", 0},
                                            {"Haunted Bedroom", 1},
                                            {"Hall of Echoes", 2}};
  for (const auto& [name, room] : roomsByName(map)) {
    SCOPED_TRACE(name);
    const auto at = where.find(name);
    if (at == where.end()) {
      EXPECT_EQ(room->enemy, nullptr);
      // The pointer and the flag are separate fields, so both are checked: they must agree in a
      // newly built map.
      EXPECT_FALSE(room->hasEnemy);
      continue;
    }
    ASSERT_NE(room->enemy, nullptr);
    EXPECT_TRUE(room->hasEnemy);
    EXPECT_EQ(room->enemy->name, expected[at->second].enemy);
    EXPECT_EQ(room->enemy->health, expected[at->second].health);
    EXPECT_EQ(room->enemy->attack, expected[at->second].attack);
  }
}

TEST(MapTest, ItemsLieWhereTheyWerePlacedInOrder) {
  Map map;
  // Rooms not named here, such as the Endless Hallway, must hold no items. The order in a list
  // counts too: the potion comes before the note in the camp.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Gloomy Entrance", {"torch"}},
      {"Armory of the Fallen", {"sword"}},
      {"Abandoned Camp", {"health potion", "crumpled note"}},
      {"Barracks of the Lost", {"armor"}},
      {"Storage Room", {"old note"}},
      {"Treasures Room", {"shield"}},
      {"Forgotten Shrine", {"health potion"}}};
  for (const auto& [name, room] : roomsByName(map)) {
    const auto items = expected.find(name);
    EXPECT_EQ(itemNames(room), items == expected.end()
                                   ? std::vector<std::string>{}
                                   : items->second)
        << name;
    for (const Item& item : room->items) {
      // rfind() with position 0 can match only at the very start, so this tests for the prefix.
      // The inventory listing writes name and description with nothing between them, as in "armor
      // - worn", so the description has to bring its own separator.
      EXPECT_EQ(item.description.rfind(" - ", 0), 0u) << item.name;
    }
  }
}
