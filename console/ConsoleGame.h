// One game on the standard streams of a console edition.
#pragma once

class ConsoleFrontEnd;
class Dice;
struct GameStart;

// Stacks the front end's output layers under std::cout (its bottom layer,
// its characters, then word wrap where it shows a window), reads through its
// line source and plays one game rolling `dice`, then lets the front end
// finish (ConsoleFrontEnd::afterGame). Returns the exit status: 0 when the
// game has ended, 1 when its output could not be written.
int playConsoleGame(ConsoleFrontEnd& frontEnd, Dice& dice);

// The same for a game kept as it is played (start.record) and, for a kept
// game going on, its kept lines taken first (start.replay): the story shows
// as it stood, each line after its prompt, and the game goes on with the
// player's lines. A game that ends its own way is no longer kept.
int playConsoleGame(ConsoleFrontEnd& frontEnd, Dice& dice, GameStart& start);
