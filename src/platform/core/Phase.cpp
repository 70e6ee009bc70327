/*
 * Computes waves and phases from the arguments alone, keeping no state between calls.
 */
#include "platform/core/Phase.h"

#include <algorithm>
#include <cmath>

namespace kf {

float PingPong(float t, float length) {
  if (length <= 0) return 0;
  const float folded = std::fmod(std::max(t, 0.0f), 2 * length);
  // With length 2 and t = 3, folded is 3 and the result is 2 - 1 = 1, on the way down.
  return length - std::abs(folded - length);
}

float SmoothEnds(float p) {
  p = std::clamp(p, 0.0f, 1.0f);
  return p * p * (3 - 2 * p);
}

float FallingPhase(float phase, float rate, float seconds) {
  phase -= rate * seconds;
  // The overshoot below 0 is dropped, not carried into the next round.
  return phase <= 0 ? 1.0f : phase;
}

}  // namespace kf
