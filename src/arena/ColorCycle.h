#pragma once
// The colour cycle shared by ImageEffectt and TextEffect: a gradient swept to
// and fro along a triangle wave of game time.
#include <cmath>

namespace kf {

// 0 → 1 → 0 as x runs 0 → 1 → 2, repeating.
inline float PingPong(float x) {
  const float r = x - 2 * std::floor(x / 2);
  return 1 - std::abs(r - 1);
}

}  // namespace kf
