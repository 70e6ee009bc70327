#pragma once
// Steps a world at a fixed frame rate, as the headless runner does.
#include <cmath>

#include "platform/scene/World.h"

namespace kf::test {

constexpr float kFrame = 1.0f / 60.0f;

inline void Frames(World& world, int count, float frame = kFrame) {
  for (int i = 0; i < count; ++i) world.Frame(frame);
}

inline void Simulate(World& world, float seconds, float frame = kFrame) {
  Frames(world, static_cast<int>(std::lround(seconds / frame)), frame);
}

}  // namespace kf::test
