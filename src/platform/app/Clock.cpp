/*
 * Supplies a frame's seconds, either as a fixed step or as steady-clock time since the previous
 * call.
 */
#include "platform/app/Clock.h"

#include <algorithm>

namespace kf {

HeadlessClock::HeadlessClock(int framesPerSecond)
    : frameSeconds_(1.0f / static_cast<float>(std::max(1, framesPerSecond))) {}

RealClock::RealClock() : last_(std::chrono::steady_clock::now()) {}

float RealClock::NextFrame() {
  const auto now = std::chrono::steady_clock::now();
  const float seconds = std::chrono::duration<float>(now - last_).count();
  // The uncapped reading is kept, so time cut from a stall is dropped, not caught up later.
  last_ = now;
  return std::min(seconds, 0.25f);
}

}  // namespace kf
