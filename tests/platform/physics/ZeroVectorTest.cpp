#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/physics/Box.h"

namespace kf::test {
namespace {

// Whether a body is still is told from the bits of its vectors: it must
// answer as comparing each coordinate with 0 does.
TEST(ZeroVector, IsZeroAnswersAsComparingEachCoordinateWithZero) {
  const float smallest = std::bit_cast<float>(std::uint32_t{1});
  const float negativeSmallest = std::bit_cast<float>(std::uint32_t{0x80000001u});
  const float values[] = {0.0f, -0.0f, smallest, negativeSmallest, 1.0f, -2.5f, INFINITY, NAN};
  for (const float value : values)
    for (int axis = 0; axis < 3; ++axis)
      for (const float rest : {0.0f, -0.0f}) {
        vec3 v(rest);
        v[axis] = value;
        const bool expected = v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
        EXPECT_EQ(IsZero(v), expected)
            << "coordinate " << axis << " at " << std::bit_cast<std::uint32_t>(value);
      }
}

}  // namespace
}  // namespace kf::test
