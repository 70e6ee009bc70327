/*
 * Casts the same downward ray at one box through RayEntersBox and RayDownEntersBox and compares
 * what they return and fill in. The table's origins lie on, inside and just outside the box, with
 * some NaN and infinite values. No expected result is written down: the general test is the
 * reference for the straight one.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/physics/Box.h"

namespace kf::test {
namespace {

// The ray straight down takes a path of its own; it must answer as the
// general ray test does, to the bit, on the faces and edges of the box too.
TEST(RayDown, EntersABoxWhereTheGeneralRayDoesToTheBit) {
  const Box box{{-1, 0, 2}, {1, 0.5f, 3}};
  struct Case {
    const char* label;
    vec3 origin;
    // The top face is at 0.5, so from height 2 a length of 1.5 just reaches it and 1.4999 does
    // not.
    float maxDistance;
  };
  const Case cases[] = {
      {"from above the middle", {0, 2, 2.5f}, 10},
      {"from just above the top", {0.3f, 0.5000001f, 2.1f}, 10},
      {"from on the top face", {0, 0.5f, 2.5f}, 10},
      {"from inside", {0, 0.25f, 2.5f}, 10},
      {"from under the bottom", {0, -1, 2.5f}, 10},
      {"over the left edge", {-1, 2, 2.5f}, 10},
      {"over the right edge", {1, 2, 2.5f}, 10},
      {"over the near edge", {0, 2, 2}, 10},
      {"over the far edge", {0, 2, 3}, 10},
      {"just past the right edge", {1.0000001f, 2, 2.5f}, 10},
      {"just past the far edge", {0, 2, 3.0000002f}, 10},
      {"left of the box", {-3, 2, 2.5f}, 10},
      {"before the box", {0, 2, 1}, 10},
      {"reaching the top exactly", {0, 2, 2.5f}, 1.5f},
      {"stopping short of the top", {0, 2, 2.5f}, 1.4999f},
      {"with no length", {0, 0.5f, 2.5f}, 0},
      {"from infinitely high", {0, INFINITY, 2.5f}, INFINITY},
      {"from nowhere", {NAN, 2, 2.5f}, 10},
      {"from no height", {0, NAN, 2.5f}, 10},
  };
  const vec3 down{0, -1, 0};
  for (const Case& c : cases) {
    // Both entries start with the same odd values, so a miss that writes to only one of them shows
    // up below.
    RayEntry general{-7, -7};
    RayEntry straight{-7, -7};
    const bool generalHits = RayEntersBox(c.origin, down, c.maxDistance, box, general);
    const bool straightHits = RayDownEntersBox(c.origin, c.maxDistance, box, straight);
    EXPECT_EQ(straightHits, generalHits) << c.label;
    // Comparing bits tells 0 from -0 and lets equal NaNs match, which a float comparison would
    // not.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(straight.distance),
              std::bit_cast<std::uint32_t>(general.distance))
        << c.label;
    EXPECT_EQ(straight.axis, general.axis) << c.label;
  }
}

}  // namespace
}  // namespace kf::test
