// One game, driven by its caller: made with its dice, started, then handed
// the player's lines one at a time. Each time it hands back what it wrote
// and what it waits for next. It knows no stream, screen or clock.
#pragma once

#include <string>

#include "Dialogue.h"
#include "Player.h"
#include "Reply.h"
#include "Task.h"

class Dice;

class Game {
 public:
  explicit Game(Dice& dice);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Plays from the welcome to the first wait: the pause. Once only.
  Reply start();
  // Hands in what the game waits for (a line; at the pause, the key, and
  // `line` is not read) and plays to its next wait or its end. Nothing
  // once the game is over.
  Reply enter(std::string line);

  bool over() const { return play_.done(); }
  const Player& player() const { return player_; }

 private:
  // What the game wrote since it last handed back, and what it waits for.
  Reply handBack();

  Dialogue dialogue_;
  Player player_;
  Task play_;
  bool started_ = false;
};
