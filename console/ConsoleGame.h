// One game on the standard streams of a console edition.
#pragma once

class ConsoleFrontEnd;
class Dice;

// Stacks the front end's output layers under std::cout (its bottom layer,
// its characters, then word wrap where it shows a window), reads through its
// line source and plays one game rolling `dice`, then lets the front end
// finish (ConsoleFrontEnd::afterGame). Returns the exit status: 0 when the
// game has ended, 1 when its output could not be written.
int playConsoleGame(ConsoleFrontEnd& frontEnd, Dice& dice);
