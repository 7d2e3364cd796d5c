// A step of the game that may wait for the player: a coroutine that a caller
// awaits (co_await) as it would call a function. It starts when awaited and,
// when it ends, its caller goes on. Wherever one of them waits for a line
// (Dialogue::ask), the whole chain of callers waits with it, and the game's
// caller gets control back until the line is handed in.
//
// Steps take turns on a Trampoline rather than resume one another: a step
// that starts another, or ends, names the step to run next and returns to
// the trampoline, which runs it. So the stack never grows with the chain of
// steps, and no step runs inside another's suspension (which would need
// tail calls, which WebAssembly lacks).
#pragma once

#include <exception>
#include <utility>

#include "Coroutines.h"

// Runs the steps of one game, one after another.
class Trampoline {
 public:
  // Runs `step`, then each step it names, until none is named: every step
  // then waits or has ended.
  void run(coro::coroutine_handle<> step) {
    next_ = step;
    while (next_) std::exchange(next_, {}).resume();
  }
  void runNext(coro::coroutine_handle<> step) { next_ = step; }

 private:
  coro::coroutine_handle<> next_;
};

class [[nodiscard]] Task {
 public:
  struct promise_type {
    coro::coroutine_handle<promise_type> caller;
    Trampoline* trampoline = nullptr;

    Task get_return_object() {
      return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // The caller goes on where it awaited this step.
    struct Return {
      bool await_ready() noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> done) noexcept {
        const promise_type& step = done.promise();
        if (step.caller) step.trampoline->runNext(step.caller);
      }
      void await_resume() noexcept {}
    };
    Return final_suspend() noexcept { return {}; }
    void return_void() {}
    // The game throws nothing.
    void unhandled_exception() { std::terminate(); }
  };

  Task(Task&& other) noexcept : step_(std::exchange(other.step_, {})) {}
  Task& operator=(Task other) noexcept {
    std::swap(step_, other.step_);
    return *this;
  }
  ~Task() {
    if (step_) step_.destroy();
  }

  // Starts the outermost step on `trampoline`; it runs until it first
  // waits, or to its end.
  void start(Trampoline& trampoline) {
    step_.promise().trampoline = &trampoline;
    trampoline.run(step_);
  }
  bool done() const { return !step_ || step_.done(); }

  // Awaiting a step runs it next, and its caller goes on when it ends.
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<promise_type> caller) noexcept {
    promise_type& step = step_.promise();
    step.caller = caller;
    step.trampoline = caller.promise().trampoline;
    step.trampoline->runNext(step_);
  }
  void await_resume() const noexcept {}

 private:
  explicit Task(coro::coroutine_handle<promise_type> step) : step_(step) {}

  coro::coroutine_handle<promise_type> step_;
};
