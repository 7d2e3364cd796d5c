// The dice of combat. The game draws every roll through these two functions;
// the shipped programs get them from Dice.cpp (the game's own generator,
// the same on every platform), while test builds link scripted rolls instead.
#pragma once

// Seeds the generator once, at start-up.
void seedDice(unsigned seed);

// One roll of a twenty-sided die: 1 to 20.
int rollD20();
