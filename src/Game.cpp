/*
 * Drives the game's coroutine from wait to wait: each call lets it run on, then gathers what it
 * wrote and what it waits for into a Reply.
 */
#include "Game.h"

#include <utility>

#include "CommandLoop.h"

// Members are built in declaration order: player_ needs dialogue_, and play_ needs player_.
Game::Game(Dice& dice) : player_(dialogue_, dice), play_(playGame(player_)) {}

Reply Game::start() {
  play_.start();
  return reply();
}

Reply Game::enter(std::string line) {
  if (dialogue_.waiting() == Dialogue::Waiting::Nothing) return {};
  dialogue_.answer(std::move(line));
  return reply();
}

Reply Game::reply() {
  Reply reply{
      .text = dialogue_.out.take(), .wait = Reply::Wait::End, .request = {}};
  switch (dialogue_.waiting()) {
    case Dialogue::Waiting::Nothing:
      break;
    case Dialogue::Waiting::Key:
      reply.wait = Reply::Wait::Key;
      break;
    case Dialogue::Waiting::Line:
      reply.wait = Reply::Wait::Line;
      reply.request = std::move(dialogue_.request());
      break;
  }
  return reply;
}
