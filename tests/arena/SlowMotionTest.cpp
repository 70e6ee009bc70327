// Slow motion for the hints: its extension rule, its refusals, and that it
// never leaves the game slowed or overrides a scale something else set.
#include <gtest/gtest.h>

#include "arena/CamSlowMotionDelay.h"
#include "arena/SlowMotion.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

// Checks the slow-motion request against a bare World and a captured log. Each test calls
// SlowMotion::Play, lets test::Simulate move real time on, then reads the time scale and fixed
// step back from the world. Active, EndRealtime and StopNow take no world, so the request's state
// lives outside the fixture and each case has to leave it ended.
struct SlowMotionTest : testing::Test {
  LogCapture log;
  World world;
  float Scale() { return world.time().timeScale; }
  double Now() { return world.time().realtimeSinceStartup; }
};

TEST_F(SlowMotionTest, SlowsTimeAndTheFixedStepForItsRealSecondsThenPutsThemBack) {
  SlowMotion::Play(world, 0.3f, 2);
  EXPECT_EQ(Scale(), 0.3f);
  EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.02f * 0.3f);
  EXPECT_TRUE(log.Contains("[SlowMotion] Play scale=0.3 for 2s (realtime)"));
  test::Simulate(world, 1.95f);
  EXPECT_EQ(Scale(), 0.3f);
  test::Simulate(world, 0.1f);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_EQ(world.time().fixedDeltaTime, 0.02f);
  EXPECT_TRUE(log.Contains("[SlowMotion] Restored (timer)"));
}

TEST_F(SlowMotionTest, ALaterRequestMovesTheEndOnlyLater) {
  struct Case {
    float first, gap, second, endAfterFirst;
  };
  // The end is the later of the two. A 0.5 s request made at 1 s would end at 1.5, so the first
  // end of 2 stands; a 2 s request made at 0.1 s moves the end from 0.5 to 2.1.
  for (const Case c : {Case{2, 1, 0.5f, 2}, Case{0.5f, 0.1f, 2, 2.1f}}) {
    World fresh;
    const double start = fresh.time().realtimeSinceStartup;
    SlowMotion::Play(fresh, 0.3f, c.first);
    test::Simulate(fresh, c.gap);
    SlowMotion::Play(fresh, 0.3f, c.second);
    EXPECT_NEAR(SlowMotion::EndRealtime() - start, c.endAfterFirst, 1e-4) << c.first;
    EXPECT_EQ(fresh.time().timeScale, 0.3f);
    // Stops 0.05 s short of the expected end; the 0.1 s step below then crosses it.
    test::Simulate(fresh, c.endAfterFirst - c.gap - 0.05f);
    EXPECT_EQ(fresh.time().timeScale, 0.3f) << c.first;
    test::Simulate(fresh, 0.1f);
    EXPECT_EQ(fresh.time().timeScale, 1.0f) << c.first;
  }
  // The number logged is the length of the second request, and the line appears even though the
  // first case's end did not move.
  EXPECT_TRUE(log.Contains("[SlowMotion] Already active — extended by 0.5s (realtime)"));
}

TEST_F(SlowMotionTest, AScaleOutsideZeroToOneIsRefused) {
  // Both bounds are excluded: 0 would freeze the game and 1 would slow nothing.
  for (const float scale : {0.0f, 1.0f, -0.5f, 1.5f}) {
    SlowMotion::Play(world, scale, 2);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(SlowMotion::Active());
  }
  EXPECT_TRUE(log.ContainsError("[SlowMotion] Invalid scale 0 — ignored"));
  EXPECT_TRUE(log.ContainsError("[SlowMotion] Invalid scale 1 — ignored"));
}

TEST_F(SlowMotionTest, ARequestDuringAHitStopOrAPauseIsSkipped) {
  CamSlowMotionDelay& hitStop = world.CreateObject("CameraRig").AddComponent<CamSlowMotionDelay>();
  hitStop.StartSlowMotionDelay(0.2f);
  SlowMotion::Play(world, 0.3f, 2);
  EXPECT_EQ(Scale(), 0.5f);
  EXPECT_TRUE(log.Contains("[SlowMotion] timeScale is 0.5 (pause/other effect) — skip"));
  world.time().timeScale = 0;  // the pause menu
  SlowMotion::Play(world, 0.3f, 2);
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(SlowMotion::Active());
}

TEST_F(SlowMotionTest, AHitStopDuringItGivesTheSlowMotionBackAndItEndsCleanly) {
  CamSlowMotionDelay& hitStop = world.CreateObject("CameraRig").AddComponent<CamSlowMotionDelay>();
  SlowMotion::Play(world, 0.3f, 1);
  hitStop.StartSlowMotionDelay(0.2f);
  EXPECT_EQ(Scale(), 0.5f);
  // The 0.2 s hit stop is over by now and must hand back the 0.3 it found, not 1.
  test::Simulate(world, 0.3f);
  EXPECT_EQ(Scale(), 0.3f);
  test::Simulate(world, 0.8f);
  EXPECT_EQ(Scale(), 1.0f);
  // No error means the timer found its own 0.3 in place when it ended at 1 s. The streamed front()
  // is evaluated on failure alone, so an empty list does no harm.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(SlowMotionTest, AScaleChangedMeanwhileIsLeftInPlaceWithAnErrorButTheFixedStepReturns) {
  SlowMotion::Play(world, 0.3f, 1);
  test::Simulate(world, 0.5f);
  world.time().timeScale = 0;  // the pause menu opened
  // Real time runs on at scale 0, so the timer passes its end at 1 s while the pause holds.
  test::Simulate(world, 1);
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_EQ(world.time().fixedDeltaTime, 0.02f);
  EXPECT_TRUE(log.ContainsError(
      "[SlowMotion] timeScale changed externally to 0 while active — not overwriting"));
}

TEST_F(SlowMotionTest, StopNowAndTheSceneGoingBothPutTheScaleBack) {
  SlowMotion::Play(world, 0.3f, 5);
  SlowMotion::StopNow();
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(log.Contains("[SlowMotion] Restored (StopNow)"));

  // Five seconds cannot run out in the single frame below, so a restored scale comes from the
  // scene change and not from the timer.
  SlowMotion::Play(world, 0.3f, 5);
  world.RegisterScene("Menu", [](World&) {});
  world.LoadScene("Menu");
  test::Frames(world, 1);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_FALSE(SlowMotion::Active());
  // The next request makes a new host in the new scene.
  SlowMotion::Play(world, 0.3f, 0.5f);
  test::Simulate(world, 0.6f);
  EXPECT_EQ(Scale(), 1.0f);
}

}  // namespace
}  // namespace kf
