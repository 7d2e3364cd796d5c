// One game on the standard streams of a native edition.
#pragma once

#include "Playthrough.h"

class NativeFrontEnd;
struct GameStart;

// Stacks the front end's output layers under std::cout (its bottom layer,
// word wrap where it shows a window, then its characters) and plays one
// game through its line source: for a kept game going on (start.kept's
// lines), its story shown as it stood, each line after its prompt; then the
// player's lines, each kept (start.record) before the game acts on it. Then
// lets the front end finish (NativeFrontEnd::afterGame). Returns the exit
// status: 0 when the game has ended, 1 when its output could not be
// written. A kept game that had ended shows its end and is said to be over.
int playNativeGame(
    NativeFrontEnd& frontEnd, GameStart& start,
    const Playthrough::DiceMaker& makeDice = Playthrough::randomDice);
