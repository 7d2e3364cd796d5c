// The game's side of its exchange with the player: what it writes, and the
// line or key it waits for. A step of the game asks with co_await; the
// game's caller then sees what it waits for (waiting()) and, once the
// player has answered, hands the answer in (answer()), which resumes the
// step where it waited.
#pragma once

#include <string>
#include <utility>

#include "Coroutines.h"
#include "LineRequest.h"
#include "Output.h"
#include "Task.h"

class Dialogue {
 public:
  enum class Waiting { Nothing, Key, Line };

  // co_await dialogue.ask(request) gives the line the player typed: whole,
  // without its line end, as typed.
  class LineAsked {
   public:
    LineAsked(Dialogue& dialogue, LineRequest request)
        : dialogue_(dialogue), request_(std::move(request)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> step) {
      dialogue_.wait(Waiting::Line, step, std::move(request_));
    }
    std::string await_resume() { return std::move(dialogue_.answer_); }

   private:
    Dialogue& dialogue_;
    LineRequest request_;
  };

  // co_await dialogue.pause() goes on once a key has been pressed.
  class KeyAsked {
   public:
    explicit KeyAsked(Dialogue& dialogue) : dialogue_(dialogue) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> step) {
      dialogue_.wait(Waiting::Key, step, {});
    }
    void await_resume() const noexcept {}

   private:
    Dialogue& dialogue_;
  };

  LineAsked ask(LineRequest request) { return {*this, std::move(request)}; }
  KeyAsked pause() { return KeyAsked(*this); }

  Output out;

  // For the game's caller: what the game waits for, and the prompt of a
  // line.
  Waiting waiting() const { return waiting_; }
  LineRequest& request() { return request_; }
  // Hands in the line (ignored at the key) and resumes the step that
  // waited, up to its next wait or the end of the game.
  void answer(std::string line) {
    answer_ = std::move(line);
    waiting_ = Waiting::Nothing;
    trampoline_.run(std::exchange(step_, {}));
  }
  // Where the game's steps take turns.
  Trampoline& trampoline() { return trampoline_; }

 private:
  void wait(Waiting waiting, coro::coroutine_handle<> step,
            LineRequest request) {
    waiting_ = waiting;
    step_ = step;
    request_ = std::move(request);
  }

  Waiting waiting_ = Waiting::Nothing;
  Trampoline trampoline_;
  coro::coroutine_handle<> step_;
  LineRequest request_;
  std::string answer_;
};
