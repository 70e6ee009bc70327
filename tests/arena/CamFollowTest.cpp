/*
 * Checks a camera rig that frames the player at an offset, eases after it along z and accepts
 * temporary pushes on distance and height. The fixture makes the player the rig's target; the
 * tests move the player or call the rig, run frames, then read its position or offset fields.
 */
#include <gtest/gtest.h>

#include "arena/CamFollow.h"
#include "platform/scene/World.h"
#include "support/Simulate.h"

namespace kf {
namespace {

struct CamFollowTest : testing::Test {
  World world;
  GameObject& player = world.CreateObject("Player");
  CamFollow& rig = world.CreateObject("CameraRig").AddComponent<CamFollow>();
  void SetUp() override { rig.SetTarget(&player); }
  vec3 RigAt() const { return rig.transform().position(); }
};

TEST_F(CamFollowTest, StartsHighAtTheOriginAndSetPositionFramesThePlayer) {
  EXPECT_EQ(RigAt(), vec3(0, 8, 0));
  // Default framing adds 13 to x and puts the rig at height 3 without easing: x = 1 + 13 = 14, z =
  // 7.
  rig.SetPosition({1, 0, 7});
  EXPECT_EQ(RigAt(), vec3(14, 3, 7));
}

TEST_F(CamFollowTest, EasesTowardsItsFramingAndHoldsTheViewAngle) {
  rig.SetPosition({0, 0, 0});
  player.transform().SetPosition({0, 0, 2});
  test::Frames(world, 1);
  const float step = 3 * test::kFrame;  // z rate × frame time
  // One frame closes rate × frame time of the gap, here 2, so the move shrinks as the rig gets
  // nearer.
  EXPECT_NEAR(RigAt().z, 2 * step, 1e-5);
  test::Simulate(world, 5);
  EXPECT_NEAR(RigAt().z, 2, 1e-3);
  EXPECT_NEAR(RigAt().x, 13, 1e-3);
  const vec3 angles = rig.transform().localEulerAngles();
  EXPECT_NEAR(angles.x, 6.3f, 1e-3);
  EXPECT_NEAR(angles.y, 270.0f, 1e-3);  // -90 read back
}

TEST_F(CamFollowTest, NeverScrollsLeftOfTheStartOrRightOfTheWavesEnd) {
  rig.SetLimits(-5, 20);
  struct Case {
    float playerZ, rigZ;
  } cases[] = {{-30, -5}, {12, 12}, {50, 20}};
  for (const Case& c : cases) {
    player.transform().SetPosition({0, 0, c.playerZ});
    for (int frame = 0; frame < 600; ++frame) {
      test::Frames(world, 1);
      // Checked on each frame, not just at the end, so a brief overshoot of a limit fails too.
      ASSERT_GE(RigAt().z, -5);
      ASSERT_LE(RigAt().z, 20);
    }
    EXPECT_NEAR(RigAt().z, c.rigZ, 1e-3) << c.playerZ;
  }
}

TEST_F(CamFollowTest, FramingsSetTheTargetDistanceAndHeight) {
  auto framing = [&] { return vec2(rig._distanceToTargetT, rig._heightOffsetT); };
  rig.BossEffect();
  EXPECT_EQ(framing(), vec2(11, 2.5f));
  rig.PowerUpEffect();
  EXPECT_EQ(framing(), vec2(14, 3));
  rig.CloserEffect();
  EXPECT_EQ(framing(), vec2(8, 2));
  rig.Reset();
  EXPECT_EQ(framing(), vec2(13, 3));
}

TEST_F(CamFollowTest, PushesAddUpWithinTheirLimitsAndDecayHalfASecondAfterTheLast) {
  rig.TemproraryEffect(1);
  test::Simulate(world, 0.3f);
  rig.TemproraryEffect(1);
  EXPECT_EQ(rig._dt, -2);
  EXPECT_EQ(rig._dh, -1);
  // The second push came at 0.3 s, so this is 0.45 s into its half second; a timer kept from the
  // first would have run out at 0.5 s.
  test::Simulate(world, 0.45f);  // 0.75 s after the first: the second one holds them
  EXPECT_EQ(rig._dt, -2);
  test::Simulate(world, 0.1f);
  EXPECT_EQ(rig._dt, 0);
  EXPECT_EQ(rig._dh, 0);

  rig.TemproraryEffect(-1);
  rig.TemproraryEffect(-1);
  rig.TemproraryEffect(-1);
  EXPECT_EQ(rig._dt, 4);
  EXPECT_EQ(rig._dh, 2);
  rig.Reset();
  EXPECT_EQ(rig._dt, 0);
  EXPECT_EQ(rig._dh, 0);
}

TEST_F(CamFollowTest, WithoutATargetTheRigStaysPut) {
  world.Destroy(player);
  // Lets the destruction go through before the rig is used again; the player reference must not be
  // touched from here on.
  test::Frames(world, 2);
  rig.SetPosition({0, 0, 3});
  test::Simulate(world, 1);
  EXPECT_EQ(RigAt(), vec3(13, 3, 3));
}

}  // namespace
}  // namespace kf
