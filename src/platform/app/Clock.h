#pragma once
// Where a frame's seconds come from: a simulated clock at a fixed frame rate
// for headless runs and tests, or the machine's clock for the desktop.
#include <chrono>

namespace kf {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous frame.
  virtual float NextFrame() = 0;
};

class HeadlessClock : public Clock {
 public:
  explicit HeadlessClock(int framesPerSecond = 60);
  float NextFrame() override { return frameSeconds_; }
  float frameSeconds() const { return frameSeconds_; }

 private:
  float frameSeconds_;
};

class RealClock : public Clock {
 public:
  RealClock();
  // Never more than a quarter second, so that a stall (a debugger, a dragged
  // window) does not turn into one enormous step.
  float NextFrame() override;

 private:
  std::chrono::steady_clock::time_point last_;
};

}  // namespace kf
