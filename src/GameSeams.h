// Where the game meets the program that runs it: the lines it reads and the
// dice it rolls, handed in by the program's entry (or a test) and in use for
// as long as a GameSeams lives. The game's output is std::cout, under
// whatever output layers the front end has stacked there.
#pragma once

class Dice;
class PlayerInput;

class GameSeams {
 public:
  GameSeams(PlayerInput& input, Dice& dice);
  ~GameSeams();
  GameSeams(const GameSeams&) = delete;
  GameSeams& operator=(const GameSeams&) = delete;

  // The seams in use; only while a GameSeams lives.
  static PlayerInput& input();
  static Dice& dice();

 private:
  PlayerInput* previousInput_;
  Dice* previousDice_;
};

// Rolls the dice in use: 1 to 20.
int rollD20();
