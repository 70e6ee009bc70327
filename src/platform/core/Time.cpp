/*
 * Moves the clocks on by one frame, counting a negative frame length or time scale as 0 so that
 * none runs backwards.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace kf {

void Time::AdvanceFrame(float realSeconds) {
  realSeconds = std::max(0.0f, realSeconds);
  unscaledDeltaTime = realSeconds;
  deltaTime = realSeconds * std::max(0.0f, timeScale);
  unscaledTime += realSeconds;
  realtimeSinceStartup += realSeconds;
  time += deltaTime;
  ++frameCount;
}

}  // namespace kf
