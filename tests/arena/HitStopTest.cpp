/*
 * Checks a hit stop that halves the world's time scale at once and sets it back to 1 after a span
 * of real time. The time scale is shared with slow motion and pause, so the tests also change it
 * from outside or destroy the rig midway.
 */
#include <gtest/gtest.h>

#include "arena/CamSlowMotionDelay.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

struct HitStopTest : testing::Test {
  World world;
  CamSlowMotionDelay& hitStop = world.CreateObject("CameraRig").AddComponent<CamSlowMotionDelay>();
  float Scale() { return world.time().timeScale; }
};

TEST_F(HitStopTest, HalvesTheTimeScaleForItsDurationOfRealTime) {
  hitStop.StartSlowMotionDelay(0.2f);
  EXPECT_EQ(Scale(), 0.5f);
  // Timed in game time, 0.2 s at half speed would last 0.4 s, and the check at 0.23 s would fail.
  test::Simulate(world, 0.18f);
  EXPECT_EQ(Scale(), 0.5f);
  test::Simulate(world, 0.05f);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(hitStop.running());
}

TEST_F(HitStopTest, ANewHitStopRestartsTheTiming) {
  hitStop.StartSlowMotionDelay(0.2f);
  test::Simulate(world, 0.15f);
  hitStop.StartSlowMotionDelay(0.2f);
  test::Simulate(world, 0.15f);  // 0.3 s after the first call
  EXPECT_EQ(Scale(), 0.5f);
  // 0.23 s after the second call, so its own 0.2 s are over.
  test::Simulate(world, 0.08f);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(HitStopTest, OverridesASlowMotionAndEndsItToo) {
  world.time().timeScale = 0.3f;  // a slow motion running
  hitStop.StartSlowMotionDelay(0.1f);
  EXPECT_EQ(Scale(), 0.5f);
  test::Simulate(world, 0.15f);
  // The scale returns to 1, not to the 0.3 found at the start.
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(HitStopTest, LeavesAPauseThatCameMeanwhileInPlace) {
  hitStop.StartSlowMotionDelay(0.2f);
  test::Simulate(world, 0.1f);
  world.time().timeScale = 0;  // the pause menu opens
  test::Simulate(world, 1);
  // The end of the hit stop must not write 1 over a 0 set meanwhile, or the paused game would
  // start moving.
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(hitStop.running());
}

TEST_F(HitStopTest, AHitStopCutShortBySceneChangeDoesNotLeaveTheGameSlowed) {
  hitStop.StartSlowMotionDelay(0.5f);
  world.Destroy(hitStop.gameObject());
  test::Frames(world, 1);
  EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
}  // namespace kf
