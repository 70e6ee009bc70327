/*
 * Checks a shake that moves an object's local position along three curves and then puts it back at
 * zero. The fixture swaps in straight ramps, so an offset reads directly as amplitude × progress,
 * and the tests step time to known fractions of the half-second shake.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arena/CamShake.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

struct CamShakeTest : testing::Test {
  World world;
  CamShake& shake = world.CreateObject("Shaker").AddComponent<CamShake>();
  // Offsets that tell the progress: 1 × progress on every axis.
  void SetUp() override {
    const AnimationCurve ramp({{0, 0}, {1, 1}}, CurveInterpolation::Linear);
    shake.camShakeX = shake.camShakeY = shake.camShakeZ = ramp;
    test::Frames(world, 1);  // shakes start inside a running frame
  }
  vec3 Offset() const { return shake.transform().localPosition(); }
};

TEST_F(CamShakeTest, LastsItsTimeSamplingTheCurvesOverTheirWholeSpanThenReturnsToRest) {
  shake.multiplier = 2;
  // The argument is multiplied by multiplier: 0.5 × 2 = 1. After 0.25 s of 0.5 s the ramp gives
  // 0.5.
  shake.DoShake(0.5f);  // amplitude 1
  EXPECT_EQ(Offset(), vec3(0.0f));
  test::Simulate(world, 0.25f);
  EXPECT_NEAR(Offset().x, 0.5f, 1e-4f);
  test::Simulate(world, 0.2f);
  EXPECT_NEAR(Offset().x, 0.9f, 1e-4f);
  test::Simulate(world, 0.0334f);  // 0.4833 s: the last frame of the shake
  EXPECT_NEAR(Offset().x, 29.0f / 30.0f, 1e-4f);
  test::Frames(world, 1);
  // The ramp ends at 1, so a zero here comes from the shake resetting the offset, not from the
  // curve.
  EXPECT_EQ(Offset(), vec3(0.0f));
}

TEST_F(CamShakeTest, RandomizedShakesFlipEachAxisByItself) {
  shake.randomize = true;
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 20; ++i) {
    shake.DoShake(1);
    test::Simulate(world, 0.25f);
    const vec3 offset = Offset();
    for (int axis = 0; axis < 3; ++axis) {
      // Only the sign is random; the size stays at half of amplitude 1.
      EXPECT_NEAR(std::abs(offset[axis]), 0.5f, 1e-4f);
      (offset[axis] < 0 ? sawNegative : sawPositive) = true;
    }
    // 0.25 + 0.3 s exceeds the half second, so one shake is over before the next starts.
    test::Simulate(world, 0.3f);
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST_F(CamShakeTest, TheLatestOfOverlappingShakesWritesTheOffset) {
  shake.DoShake(1);
  test::Simulate(world, 0.25f);
  shake.Shake(0.2f);
  test::Frames(world, 1);
  // The first shake alone would give 16/30, about 0.53, at this frame.
  EXPECT_LT(Offset().x, 0.05f);  // the new, small shake near its start
  test::Simulate(world, 0.6f);
  EXPECT_EQ(Offset(), vec3(0.0f));
}

TEST_F(CamShakeTest, TheDefaultCurvesStartAndEndAtRest) {
  const AnimationCurve curve = CamShake::DefaultCurve();
  EXPECT_EQ(curve.Evaluate(0), 0);
  EXPECT_EQ(curve.Evaluate(1), 0);
  EXPECT_EQ(curve.Evaluate(0.15f), 1);
}

}  // namespace
}  // namespace kf
