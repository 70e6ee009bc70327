/*
 * Samples curves and gradients by time, both built in code and read from JSON fields. Between keys
 * the result is blended, and outside them the nearest end key's value holds. Reading fills an
 * object the caller passes in and returns whether the named entry was found, while a bad key costs
 * that key and not the whole curve.
 */
#include <gtest/gtest.h>

#include "platform/anim/Curve.h"
#include "platform/anim/Gradient.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"

namespace kf {
namespace {

TEST(CurveTest, LinearAndSmoothKeysBetweenAndBeyondTheirEnds) {
  // The keys are given out of time order on purpose: 1 at time 0.25 comes out only if the curve
  // sorts them first.
  const AnimationCurve linear({{1.0f, 4.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}},
                              CurveInterpolation::Linear);
  // Smooth weighs the way between two keys by 3t² - 2t³, so t = 0.25 gives 0.1875 - 0.03125 =
  // 0.15625 of the rise of 4.
  const AnimationCurve smooth({{0.0f, 0.0f}, {1.0f, 4.0f}}, CurveInterpolation::Smooth);
  struct Case {
    float time, linear, smooth;
  } cases[] = {
      {-1.0f, 0.0f, 0.0f},  // before the first key: its value
      {0.0f, 0.0f, 0.0f},  {0.25f, 1.0f, 4.0f * 0.15625f},
      {0.5f, 2.0f, 2.0f},  // smooth meets linear half way
      {1.0f, 4.0f, 4.0f},  {1.5f, 2.0f, 4.0f},
      {3.0f, 0.0f, 4.0f},  // after the last key: its value
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(linear.Evaluate(c.time), c.linear) << c.time;
    EXPECT_FLOAT_EQ(smooth.Evaluate(c.time), c.smooth) << c.time;
  }
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(CurveTest, CurvesAndGradientsReadFromContentLeaveOutBadKeys) {
  LogCapture log;
  const Fields fields = Fields::Parse(R"({
      "shake": { "smooth": true, "keys": [ { "time": 0, "value": 1 }, { "time": 1 }, { "time": 1, "value": 0 } ] },
      "glow": { "keys": [ { "time": 0, "color": [1, 0, 0, 1] }, { "time": 1, "color": [0, 0, 1, 1] } ] } })",
                                      "test.json");
  AnimationCurve curve;
  ASSERT_TRUE(ReadCurve(fields, "shake", curve));
  // The middle key has no value, so it is dropped with one logged error and its two neighbours
  // stay.
  EXPECT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(curve.interpolation(), CurveInterpolation::Smooth);
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_FALSE(ReadCurve(fields, "absent", curve));

  Gradient gradient;
  ASSERT_TRUE(ReadGradient(fields, "glow", gradient));
  EXPECT_EQ(gradient.Evaluate(0.5f), glm::vec4(0.5f, 0.0f, 0.5f, 1.0f));
  EXPECT_EQ(gradient.Evaluate(2.0f), glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1.0f));
}

}  // namespace
}  // namespace kf
