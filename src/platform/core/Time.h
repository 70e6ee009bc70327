#pragma once
// The engine's clocks. Game time follows the time scale (0 while paused);
// unscaled and real time do not. The world advances these once per frame.
namespace kf {

struct Time {
  float deltaTime = 0;              // scaled seconds of this frame
  float unscaledDeltaTime = 0;      // real seconds of this frame
  double time = 0;                  // scaled seconds since the world started
  double unscaledTime = 0;          // real seconds since the world started
  double realtimeSinceStartup = 0;  // real seconds since start-up, also during a frame
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  long frameCount = 0;

  // Moves every clock on by one frame of `realSeconds`.
  void AdvanceFrame(float realSeconds);
};

}  // namespace kf
