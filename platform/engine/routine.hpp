#pragma once
// Step routines: C++20 coroutines that the engine resumes on the main thread.
//
//   pw::Routine GameCore::ShowBannerLater() {
//     co_await pw::WaitSeconds{1};
//     ads.ShowBanner();
//   }
//   engine.StartRoutine(*this, ShowBannerLater());
//
// A routine runs at once up to its first wait. It ends with the object that runs it: once
// that object is destroyed the routine is never resumed again.

#include <coroutine>
#include <exception>
#include <utility>

namespace pw {

/// Resume after this many seconds of game time (at the earliest in the next frame).
struct WaitSeconds {
  double seconds = 0;
};
/// Resume at the end of the current frame, after it has been drawn.
struct WaitEndOfFrame {};

class Routine {
 public:
  enum class Wait { None, Seconds, EndOfFrame };

  struct promise_type {
    Wait wait = Wait::None;
    double seconds = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    std::suspend_always await_transform(WaitSeconds w) {
      wait = Wait::Seconds;
      seconds = w.seconds;
      return {};
    }
    std::suspend_always await_transform(WaitEndOfFrame) {
      wait = Wait::EndOfFrame;
      return {};
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  std::coroutine_handle<promise_type> handle() const { return handle_; }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace pw
