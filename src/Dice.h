// The dice of combat. The game draws every roll through these two functions;
// the shipped program gets them from Dice.cpp (the C library's generator),
// while test builds link a scripted source instead.
#pragma once

// Seeds the generator once, at start-up.
void seedDice(unsigned seed);

// One roll of a twenty-sided die: 1 to 20.
int rollD20();
