#pragma once
// An axis-aligned box in world space and the few tests the physics needs on it.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kf {

// Exact comparisons without a branch per coordinate: the step makes them for
// every box, every step.
inline bool Same(vec3 a, vec3 b) { return (a.x == b.x) & (a.y == b.y) & (a.z == b.z); }
// Equal to the bit, so that -0 and 0 are told apart as a write would.
inline bool SameBits(vec3 a, vec3 b) {
  return std::bit_cast<std::array<std::uint32_t, 3>>(a) ==
         std::bit_cast<std::array<std::uint32_t, 3>>(b);
}
// Zero of either sign: no bit set but the signs. Told from the bits, as a
// comparison of floats takes several instructions a coordinate.
inline bool IsZero(vec3 v) {
  const auto bits = std::bit_cast<std::array<std::uint32_t, 3>>(v);
  return ((bits[0] | bits[1] | bits[2]) << 1) == 0;
}

// Writes a vector coordinate by coordinate. Copied whole, a vector just
// computed goes through the stack: its coordinates are written one by one and
// read back two at once, and the processor waits for them. The step's hot
// loops write their vectors this way instead.
inline void Put(vec3& to, vec3 from) {
  to.x = from.x;
  to.y = from.y;
  to.z = from.z;
}

struct Box {
  vec3 min{0.0f};
  vec3 max{0.0f};

  // Told in two four-wide comparisons where the processor has them (the
  // step asks it of every box that moves, several times a step), with the
  // same answer as six comparisons of floats: -0 equals 0, NaN nothing.
  bool operator==(const Box& other) const {
#if defined(__SSE2__)
    const __m128 low =
        _mm_cmpeq_ps(_mm_setr_ps(min.x, min.y, min.z, max.x),
                     _mm_setr_ps(other.min.x, other.min.y, other.min.z, other.max.x));
    const __m128 high =
        _mm_cmpeq_ps(_mm_setr_ps(max.y, max.z, max.y, max.z),
                     _mm_setr_ps(other.max.y, other.max.z, other.max.y, other.max.z));
    return _mm_movemask_ps(_mm_and_ps(low, high)) == 0xF;
#else
    return Same(min, other.min) & Same(max, other.max);
#endif
  }

  static Box Around(vec3 center, vec3 halfExtents) {
    return {center - halfExtents, center + halfExtents};
  }
  vec3 center() const { return (min + max) * 0.5f; }
  vec3 size() const { return max - min; }
  Box Moved(vec3 offset) const { return {min + offset, max + offset}; }
  Box Grown(float margin) const { return {min - vec3(margin), max + vec3(margin)}; }
  Box Joined(const Box& other) const {
    return {glm::min(min, other.min), glm::max(max, other.max)};
  }
  bool Contains(const Box& inner) const {
    return (min.x <= inner.min.x) & (min.y <= inner.min.y) & (min.z <= inner.min.z) &
           (inner.max.x <= max.x) & (inner.max.y <= max.y) & (inner.max.z <= max.z);
  }
};

// How deep the boxes reach into each other along each axis (negative: the gap).
inline vec3 OverlapDepths(const Box& a, const Box& b) {
  return glm::min(a.max, b.max) - glm::max(a.min, b.min);
}

// Touching counts: boxes that share a face intersect.
inline bool Intersects(const Box& a, const Box& b) {
  // Bitwise, not short-circuit: queries run this over every box, and branches
  // on where boxes happen to lie cost more than the six comparisons.
  return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
         (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
}

// Where a ray from `origin` along the unit `direction` enters the box, if it does
// within `maxDistance`. A ray that starts inside the box does not hit it.
struct RayEntry {
  float distance = 0;
  int axis = 0;
};
inline bool RayEntersBox(vec3 origin, vec3 direction, float maxDistance, const Box& box,
                         RayEntry& entry) {
  float enter = -INFINITY;
  float exit = INFINITY;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = direction[axis];
    const float o = origin[axis];
    if (d == 0.0f) {
      if (o < box.min[axis] || o > box.max[axis]) return false;
      continue;
    }
    // Most rays run along an axis (straight down to the ground): dividing by
    // ±1 is exact, so it is spared without changing a bit.
    const float toMin = d == 1.0f    ? box.min[axis] - o
                        : d == -1.0f ? -(box.min[axis] - o)
                                     : (box.min[axis] - o) / d;
    const float toMax = d == 1.0f    ? box.max[axis] - o
                        : d == -1.0f ? -(box.max[axis] - o)
                                     : (box.max[axis] - o) / d;
    const float near = toMin < toMax ? toMin : toMax;
    const float far = toMin < toMax ? toMax : toMin;
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    if (far < exit) exit = far;
    if (enter > exit) return false;
  }
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
  entry = {enter, enterAxis};
  return true;
}

// The same for a ray straight down, the ray almost every one is (the ground
// under a fighter, its shadow), the same to the bit: the three axes of the
// loop above with the direction's coordinates known.
inline bool RayDownEntersBox(vec3 origin, float maxDistance, const Box& box, RayEntry& entry) {
  if (origin.x < box.min.x || origin.x > box.max.x) return false;
  if (origin.z < box.min.z || origin.z > box.max.z) return false;
  const float toMin = -(box.min.y - origin.y);
  const float toMax = -(box.max.y - origin.y);
  const float near = toMin < toMax ? toMin : toMax;
  const float far = toMin < toMax ? toMax : toMin;
  if (!(near > -INFINITY) || near > far || near < 0.0f || near > maxDistance) return false;
  entry = {near, 1};
  return true;
}

}  // namespace kf
