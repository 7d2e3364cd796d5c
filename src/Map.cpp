/*
 * Builds the whole dungeon in the constructor: rooms first, since everything else hangs on them,
 * then riddles, items, enemies and the exits between rooms. The helpers keep each new object in an
 * owning vector and pass on a plain pointer, so those pointers hold as long as the Map lives.
 */
#include "Map.h"

#include <utility>

namespace {

// Every passage can be walked both ways, so exits are always set in pairs.
void joinNorthSouth(Room* north, Room* south) {
  // The order of the arguments sets the compass: joinNorthSouth(armory, entrance) puts the armory
  // north of the entrance. A room has one exit for each direction, so a second join on the same
  // side would overwrite the first.
  north->south = south;
  south->north = north;
}

// The western room comes first: joinWestEast(entrance, hallway) makes the hallway the entrance's
// east exit and the entrance the hallway's west exit.
void joinWestEast(Room* west, Room* east) {
  west->east = east;
  east->west = west;
}

}  // namespace

Map::Map() {
  Room* entrance = addRoom(
      "\nGloomy Entrance",
      "\nYou find yourself in a dimly lit stone chamber with damp walls.\n"
      "Flickering torches cast eerie shadows. Three paths lie ahead: \n"
      "a narrow stone door to the north, an archway leading into darkness to "
      "the east, \n"
      "and a rugged passage descending southwards.");
  Room* armory = addRoom(
      "\nArmory of the Fallen",
      "This chamber smells of rust and decay. Ancient weapons and broken armor "
      "are strewn around.\n"
      "A doorway to the south leads back to where you came.");
  Room* hallway = addRoom(
      "\nEndless Hallway",
      "The walls are lined with faded portraits whose eyes seem to follow "
      "you.\n"
      "Shadows dance along the length of the corridor. To the west is the "
      "entrance chamber, \n"
      "while there is also a door to the east.");
  Room* camp = addRoom(
      "\nAbandoned Camp",
      "\nTorn tents and cold campfires mark the remnants of those who once "
      "sought shelter here.\n"
      "The only exit is the rough path you came from which lies north.");
  Room* barracks = addRoom(
      "\nBarracks of the Lost",
      "The scent of mildew fills the air as rows of abandoned cots lie "
      "untouched, draped in dust. \n"
      "To the west is the endless hallway, a old wood door is to the south, "
      "and two grandiose looking doors are to the north.");
  Room* storage = addRoom(
      "\nStorage Room",
      "Crates and barrels stacked precariously, some toppled over. \n"
      "Dust swirls in the air as you step in. the only exit is the old wooden "
      "door you came from to the south");
  Room* bedroom = addRoom(
      "\nHaunted Bedroom",
      "A chilling draft sweeps through this once-grand chamber. \n"
      "A colossal, four-poster bed, draped in tattered silk, dominates the "
      "room. \n"
      "Broken furniture and shattered mirrors litter the floor, reflecting "
      "eerie, distorted images. \n"
      "A faint, mournful wail echoes through the room, a chilling reminder of "
      "the tragic events that unfolded here. \n"
      "A door to the east and another to the north offer potential escape "
      "routes.");
  Room* library = addRoom(
      "\nOld Library",
      "The air is thick with the scent of old parchment. Rows of decaying "
      "bookshelves tower above you, filled with forgotten knowledge. \n"
      "The only way out is through the door back west, or a hidden doorway to "
      "the south.");
  Room* study = addRoom(
      "\nHidden Study",
      "A cozy room filled with alchemical ingredients and strange scrolls.\n"
      "Old potions rests on a small wooden table but none of them seem to be "
      "usable. \n"
      "An ancient door to the north opens into the libary or a vault door to "
      "the south.");
  // The doors described here hint at the riddles behind them: clouds for the shrine to the south,
  // a river for the hall to the east. Change a riddle's answer and this text has to follow.
  Room* treasures = addRoom(
      "\nTreasures Room",
      "A vast chamber filled with glittering treasures and ancient "
      "artifacts.\n"
      "But be wary, an ominous magical aura warns you not to take anything.\n"
      "The exits are the vault door to the north, A door to the south with the "
      "mural of clouds and the sky, \n"
      "and ornate doors to the east, these doors depict a nice valley with a "
      "flowing river in the middle of it.");
  Room* shrine = addRoom(
      "\nForgotten Shrine",
      "A small, serene space, with a statue of a long-forgotten deity.\n"
      "The air is heavy with an indescribable energy.\n"
      "There is only the door to the north of you as an exit.");
  Room* hall = addRoom(
      "\nHall of Echoes",
      "As you step in, your footsteps echo in a haunting manner.\n"
      "Water drips sporadically from the high ceiling, amplifying the "
      "stillness. \n"
      "There is also a large pile of gold in this room and on this pile you "
      "see the Crimson Dragon.");
  // Player takes its first currentRoom from this pointer, so it must be set before the constructor
  // ends.
  startRoom = entrance;

  // A riddle belongs to the room it seals, not to one door: movePlayer() asks it on the way into
  // that room, from whichever side, until it is solved. The crumpled note in the camp hints at
  // this answer, and the camp can be reached without passing a riddle.
  sealRoom(barracks,
           "You heard me before, yet you hear me again. Then I die, 'til you "
           "call me again. What am I?",
           "echo");
  // The hint is the old note in the storage room, which the player can reach before coming to the
  // study.
  sealRoom(study, "The more of this there is, the less you see. What is it?",
           "darkness");
  sealRoom(shrine,
           "I fly without wings, I cry without eyes. Whenever I go, darkness "
           "flies. What am I?",
           "cloud");
  sealRoom(hall,
           "I can run but never walk, I have a mouth but never talk. What am "
           "I?",
           "river");

  // Item names double as keys: Player compares them exactly, case included. "sword", "armor",
  // "shield" and "health potion" must stay spelled as in its canUse(), applyItem() and unequip();
  // another name, such as "torch", can be carried but not used.
  entrance->items.emplace_back("torch", " - This torch will light the way.");
  armory->items.emplace_back(
      "sword", " - Adds +5 to attack. use the command USE to equip.");
  camp->items.emplace_back("health potion", " - Heals the player for 20 Hp.");
  // The note is stored in Windows-1252: \x92 is its right single quote.
  camp->items.emplace_back(
      "crumpled note",
      " - This note has the following text. -- I have found this following "
      "hint for the riddle further in this dungeon the hint is. It\x92s "
      "something you can hear but never see. Through my testing of words, I "
      "think it is an echo. \n-RK --\n");
  barracks->items.emplace_back(
      "armor", " - Adds +5 to defense. use the command USE to equip.");
  storage->items.emplace_back(
      "old note",
      " - This note has the following written on it -- It is found at night "
      "go. \nto go past the libary you must find what it is. \n-RK --");
  treasures->items.emplace_back(
      "shield", " - Adds +2 to defense. use the command USE to equip.");
  // Shares its name with the camp's potion. A player carrying both uses or drops whichever comes
  // first in the inventory.
  shrine->items.emplace_back("health potion",
                             " - Heals the ploayer for 20 HP.");

  // The last two numbers are health and attack. An enemy blocks every exit of its room, the way
  // back included, so walking in commits the player to winning the fight before leaving.
  placeEnemy(armory, "Skeletal Guardian",
             "A towering skeletal figure, clad in remnants of ancient armor, "
             "guards the depths of this chamber.\n"
             "Its hollow eyes glow with an eerie blue light as it swings a "
             "rusty greatsword. \n"
             "A chilling aura surrounds it, warning of its deadly intent.",
             20, 3);
  // The bedroom lies on the only way from the barracks to the library, so the wraith must fall
  // before the player can go deeper.
  placeEnemy(bedroom, "Spectral Wraith",
             "A translucent figure, barely visible in the dim light, drifts "
             "through the room. \n"
             "Its mournful wails echo through the chamber, sending chills down "
             "your spine. \n"
             "This spectral being, once a noble soul, now seeks vengeance upon "
             "intruders.",
             40, 7);
  placeEnemy(hall, "Crimson Dragon",
             "A colossal, fire-breathing dragon, its scales shimmering with "
             "iridescent hues, guards the heart of the dungeon. \n"
             "Its deafening roar echoes through the cavern, shaking the very "
             "foundations. \n"
             "A hoard of treasure, guarded by this fearsome beast, awaits the "
             "brave adventurer who dares to challenge it.",
             120, 14);

  // Eleven joins link twelve rooms without a loop, so just one route leads from any room to
  // another. That is why no riddle or enemy on the way can be walked around; an extra join could
  // open a way past them, and a missing one would cut rooms off.
  joinNorthSouth(armory, entrance);
  joinWestEast(entrance, hallway);
  joinNorthSouth(entrance, camp);
  joinWestEast(hallway, barracks);
  joinNorthSouth(bedroom, barracks);
  joinNorthSouth(barracks, storage);
  joinWestEast(bedroom, library);
  joinNorthSouth(library, study);
  joinNorthSouth(study, treasures);
  joinWestEast(treasures, hall);
  joinNorthSouth(treasures, shrine);
}

// Each room is allocated on its own, so when rooms_ grows only the owning pointers move and the
// addresses already returned stay valid. Holding Room values in the vector would leave earlier
// pointers dangling.
Room* Map::addRoom(std::string name, std::string description) {
  rooms_.push_back(
      std::make_unique<Room>(std::move(name), std::move(description)));
  return rooms_.back().get();
}

// A room refers to one riddle; sealing it again would replace the first, which would stay in
// riddles_ unasked.
void Map::sealRoom(Room* room, std::string question, std::string answer) {
  riddles_.push_back(
      std::make_unique<Riddle>(std::move(question), std::move(answer)));
  room->riddle = riddles_.back().get();
}

// Sets the pointer and the flag together. Movement looks only at hasEnemy, and a won fight clears
// only that flag, so the pointer goes on referring to the dead enemy.
void Map::placeEnemy(Room* room, std::string name, std::string description,
                     int health, int attack) {
  enemies_.push_back(std::make_unique<Enemy>(
      std::move(name), std::move(description), health, attack));
  room->enemy = enemies_.back().get();
  room->hasEnemy = true;
}
