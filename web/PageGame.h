// One game in the web page: the page as its input and output.
#pragma once

#include "PageInput.h"

class Dice;

// Plays one game with the page's lines and `dice`, whose input ends where
// `inputHasEnded` says so (null: never), then tells the page, which offers
// to play again.
void playOnPage(Dice& dice, PageInput::EndOfInput inputHasEnded);
