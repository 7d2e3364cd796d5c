// A step of the game that may wait for the player: a coroutine that a caller
// awaits (co_await) as it would call a function. It starts when awaited and,
// when it ends, its caller goes on. Wherever one of them waits for a line
// (Dialogue::ask), the whole chain of callers waits with it, and the game's
// caller gets control back until the line is handed in.
#pragma once

#include <exception>
#include <utility>

#include "Coroutines.h"

class [[nodiscard]] Task {
 public:
  struct promise_type {
    coro::coroutine_handle<> caller;

    Task get_return_object() {
      return Task(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // The caller goes on where it awaited this step; the outermost step,
    // which nobody awaits, hands control back to whoever resumed it.
    struct Return {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(
          coro::coroutine_handle<promise_type> done) noexcept {
        const coro::coroutine_handle<> caller = done.promise().caller;
        return caller ? caller : coro::noop_coroutine();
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

  // Starts the outermost step; it runs until it first waits, or to its end.
  void start() { step_.resume(); }
  bool done() const { return !step_ || step_.done(); }

  // Awaiting a step runs it at once, and goes on when it ends.
  bool await_ready() const noexcept { return false; }
  coro::coroutine_handle<> await_suspend(
      coro::coroutine_handle<> caller) noexcept {
    step_.promise().caller = caller;
    return step_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Task(coro::coroutine_handle<promise_type> step) : step_(step) {}

  coro::coroutine_handle<promise_type> step_;
};
