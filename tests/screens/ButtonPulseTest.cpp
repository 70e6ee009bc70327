// The pulse of a button: real time, around the scale it first had.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "screens/ButtonPulse.h"
#include "support/Simulate.h"

namespace kf {
namespace {

// Drives a button's pulse through the static Prepare and SetPulse calls, advances the world, and
// reads the scale back. The base scale is taken at the first switch-on and kept from then on, so
// the order of scale changes and switches decides which numbers a test expects.
struct ButtonPulseTest : testing::Test {
  LogCapture log;
  World world;
  GameObject& button = world.CreateObject("Button");
};

TEST_F(ButtonPulseTest, SwitchingOffAButtonThatNeverPulsedAddsNothing) {
  ButtonPulse::SetPulse(&button, false);
  EXPECT_EQ(button.GetComponent<ButtonPulse>(), nullptr);
  ButtonPulse::SetPulse(nullptr, true);
  EXPECT_TRUE(log.ContainsError("[ButtonPulse] SetPulse: target is null"));
}

TEST_F(ButtonPulseTest, APreparedPulseWaitsOffAndPulsesAroundTheScaleOfItsFirstSwitchOn) {
  button.transform().SetLocalScale(vec3(2));
  ButtonPulse::Prepare(&button);
  ButtonPulse* prepared = button.GetComponent<ButtonPulse>();
  ASSERT_NE(prepared, nullptr);
  EXPECT_FALSE(prepared->enabled());
  test::Simulate(world, 0.2f);
  EXPECT_EQ(button.transform().localScale(), vec3(2)) << "a waiting pulse leaves the object alone";
  ButtonPulse::SetPulse(&button, false);
  EXPECT_EQ(button.transform().localScale(), vec3(2));

  // The scale goes from 2 to 3 after Prepare and after a switch-off, so a peak of 3 * MaxScale
  // shows that neither of them fixed the base.
  button.transform().SetLocalScale(vec3(3));  // the screen changed it before the first pulse
  ButtonPulse::Prepare(&button);
  ButtonPulse::SetPulse(&button, true);
  EXPECT_EQ(button.GetComponent<ButtonPulse>(), prepared) << "the prepared pulse is the one used";
  // Half of the 0.6 s cycle, where the swell is at its peak.
  test::Simulate(world, 0.3f);
  EXPECT_NEAR(button.transform().localScale().x, 3 * ButtonPulse::MaxScale, 1e-3);
  ButtonPulse::SetPulse(&button, false);
  EXPECT_EQ(button.transform().localScale(), vec3(3));
}

TEST_F(ButtonPulseTest, SwellsUpToItsMostAndBackOnRealTimeEvenWhilePaused) {
  button.transform().SetLocalScale(vec3(2));
  // With the time scale at 0, only a pulse that runs on real time can move the scale.
  world.time().timeScale = 0;
  ButtonPulse::SetPulse(&button, true);
  // Both start outside the expected range, so the first frame replaces them.
  float largest = 0, smallest = 10;
  for (int frame = 0; frame < 36; ++frame) {  // one cycle of 0.6 s
    test::Frames(world, 1);
    largest = std::max(largest, button.transform().localScale().x);
    smallest = std::min(smallest, button.transform().localScale().x);
  }
  EXPECT_NEAR(largest, 2 * ButtonPulse::MaxScale, 1e-3);
  EXPECT_NEAR(smallest, 2, 1e-3);
  EXPECT_NEAR(button.transform().localScale().x, 2, 1e-3) << "a cycle lasts 0.6 s";
}

TEST_F(ButtonPulseTest, PulsesAroundTheFirstScaleItRememberedAndReturnsToIt) {
  ButtonPulse::SetPulse(&button, true);
  test::Simulate(world, 0.2f);
  ButtonPulse::SetPulse(&button, false);
  EXPECT_EQ(button.transform().localScale(), vec3(1));
  // The base of 1 is already remembered, so the next peak is MaxScale rather than 3 * MaxScale,
  // and switching off discards the 3.
  button.transform().SetLocalScale(vec3(3));  // the screen changed it meanwhile
  ButtonPulse::SetPulse(&button, true);
  test::Simulate(world, 0.3f);
  EXPECT_NEAR(button.transform().localScale().x, ButtonPulse::MaxScale, 1e-3);
  ButtonPulse::SetPulse(&button, false);
  EXPECT_EQ(button.transform().localScale(), vec3(1));
}

}  // namespace
}  // namespace kf
