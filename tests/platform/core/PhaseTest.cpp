/*
 * Pins three phase helpers to exact values at their ends, in between and past the end, where
 * wrapping or clamping decides the result.
 */
#include <gtest/gtest.h>

#include "platform/core/Phase.h"

namespace kf {
namespace {

TEST(Phase, PingPongRisesAndFallsOverTwiceItsLength) {
  struct Case {
    float t, expected;
  };
  for (const Case c : {Case{0, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{1.5f, 0.5f}, Case{2, 0},
                       Case{2.25f, 0.25f}})
    EXPECT_NEAR(PingPong(c.t, 1), c.expected, 1e-6) << c.t;
}

TEST(Phase, SmoothEndsIsFlatAtBothEndsAndHalfWayInTheMiddle) {
  EXPECT_EQ(SmoothEnds(0), 0.0f);
  EXPECT_EQ(SmoothEnds(1), 1.0f);
  EXPECT_EQ(SmoothEnds(0.5f), 0.5f);
  EXPECT_LT(SmoothEnds(0.1f), 0.1f);
  EXPECT_EQ(SmoothEnds(2), 1.0f);
}

TEST(Phase, AFallingPhaseStartsAgainAtOneOnceItReachesZero) {
  // The step is 0.8 * 0.5 = 0.4: from 1 it leaves 0.6, from 0.4 it reaches zero and gives 1.
  EXPECT_NEAR(FallingPhase(1, 0.8f, 0.5f), 0.6f, 1e-6);
  EXPECT_EQ(FallingPhase(0.4f, 0.8f, 0.5f), 1.0f);
}

}  // namespace
}  // namespace kf
