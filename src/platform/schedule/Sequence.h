#pragma once
// Timed sequences: C++20 coroutines that wait between their steps.
//
//   Sequence MakeAttack(AttackO move) {     // parameters by value, never by reference
//     ...first step...
//     co_await Wait(0.3f);                  // game seconds (follows the time scale)
//     co_await NextFrame();
//     co_await WaitRealtime(1.0f);          // real seconds (ignores the time scale)
//   }
//   StartSequence(MakeAttack(move));        // first step runs inside this call
//
// Rules: no reference parameters and no capturing lambdas as coroutines (the
// frame outlives the caller); no co_await inside ?: or other compound
// expressions; a stopped sequence's frame is destroyed, so RAII does the
// clean-up; sequences resume in start order on the world's clocks.
#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace kf {

class Scheduler;

using SequenceId = std::uint64_t;

struct WaitRequest {
  enum class Kind { None, NextFrame, GameTime, RealTime };
  Kind kind = Kind::None;
  float seconds = 0;
};

class Sequence {
 public:
  struct promise_type {
    WaitRequest wait;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Suspended until the scheduler starts it, so that it is registered first.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    // Frames come from a pool of recycled blocks, so that starting a sequence
    // in a running level does not reach the heap once the pool has grown.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  // Gives the pool at least `count` free blocks for every frame of up to
  // 512 bytes (the game's sequences are smaller), so that the first sequences
  // of a level allocate nothing either.
  static void ReserveSmallFrames(std::size_t count);
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Hands the coroutine over to the scheduler.
  Handle Release() {
    Handle handle = handle_;
    handle_ = {};
    return handle;
  }

 private:
  Handle handle_;
};

struct SequenceAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().wait = request; }
  void await_resume() const noexcept {}
};

inline SequenceAwaiter Wait(float seconds) { return {{WaitRequest::Kind::GameTime, seconds}}; }
inline SequenceAwaiter WaitRealtime(float seconds) {
  return {{WaitRequest::Kind::RealTime, seconds}};
}
inline SequenceAwaiter NextFrame() { return {{WaitRequest::Kind::NextFrame, 0}}; }

}  // namespace kf
