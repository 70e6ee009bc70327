/*
 * Checks three kinds of short-lived feedback: damage numbers that rise and fade, objects that
 * blink before they go, and effects that switch themselves off. Each fixture builds its object in
 * a fresh world; the tests start the effect, step time to just before and just after an expected
 * moment, and look at whether the object is active or still exists. A number from the pool is
 * switched off and kept for the next Take, while one created directly is destroyed.
 */
#include <gtest/gtest.h>

#include "arena/ArenaComponents.h"
#include "arena/DeactivateMe.h"
#include "arena/Flicker.h"
#include "arena/FloatingDamage.h"
#include "arena/FloatingDamagePool.h"
#include "platform/app/EngineComponents.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "support/Simulate.h"

namespace kf {
namespace {

struct FloatingDamageTest : testing::Test {
  World world;
  GameObject& number = world.CreateObject("FloatingDamage");
  FloatingDamage& damage = number.AddComponent<FloatingDamage>();
  // The text sits on a child object, so raising and turning it leaves the number's own position
  // alone.
  Text& text = world.CreateObject("Text", &number.transform()).AddComponent<Text>();
  void SetUp() override {
    damage.textMesh = &text;
    number.transform().SetPosition({0, 1, 4});
  }
};

TEST_F(FloatingDamageTest, ShowsTheValueRoundedHalvesToEven) {
  struct Case {
    float value;
    // Ties go to the even neighbour: 16.5 shows 16 but 17.5 shows 18. Rounding halves up would
    // show 17 and 25 for 16.5 and 24.5.
    const char* shown;
  } cases[] = {{16.5f, "16"}, {17.5f, "18"}, {24.5f, "24"},
               {25.5f, "26"}, {7.2f, "7"},   {0.4f, "0"}};
  for (const Case& c : cases) {
    damage.StartBaseAnimation(c.value, true, 1);
    EXPECT_EQ(text.text, c.shown) << c.value;
  }
}

TEST_F(FloatingDamageTest, OrangeOverEnemiesBlueOverThePlayerRaisedAndTurnedToFaceTheCamera) {
  damage.StartBaseAnimation(10, false, -1);
  EXPECT_EQ(text.color, damage.blue);
  EXPECT_EQ(text.transform().localPosition(), vec3(0, 2, 0));
  EXPECT_NEAR(text.transform().localEulerAngles().y, 270, 1e-3);
  EXPECT_EQ(damage.dir, -1);

  FloatingDamage& onEnemy = world.CreateObject("Other").AddComponent<FloatingDamage>();
  Text& enemyText = onEnemy.gameObject().AddComponent<Text>();
  onEnemy.textMesh = &enemyText;
  onEnemy.StartBaseAnimation(10, true, 1);
  EXPECT_EQ(enemyText.color, glm::vec4(1, 0.2f, 0, 1));
}

TEST_F(FloatingDamageTest, RisesDriftsAgainstItsDirectionFadesAndGoesInAboutASecond) {
  // The handle turns false once the object is destroyed, which lets the test ask about it when the
  // plain references can no longer be used.
  Handle<GameObject> handle = &number;
  damage.StartBaseAnimation(12, true, -1);
  test::Simulate(world, 0.5f);
  ASSERT_TRUE(handle);
  // It rises one unit per second from y = 1, so 1.5 after half a second; alpha falls from 1 at the
  // same pace.
  EXPECT_NEAR(number.transform().position().y, 1.5f, 0.02f);
  EXPECT_GE(number.transform().position().z, 4.0f);  // drift k ≤ 0, moved by −k
  EXPECT_LE(number.transform().position().z, 4.26f);
  EXPECT_NEAR(text.color.a, 0.5f, 0.02f);
  test::Simulate(world, 0.45f);
  EXPECT_TRUE(handle);
  test::Simulate(world, 0.1f);
  EXPECT_FALSE(handle);
}

TEST_F(FloatingDamageTest, WithoutItsTextTheNumberIsReportedAndRemoved) {
  Handle<GameObject> handle = &number;
  // With no text to animate, the number must go within a frame instead of staying in the world for
  // its second.
  damage.textMesh.Reset();
  damage.StartBaseAnimation(12, true, 1);
  test::Frames(world, 1);
  EXPECT_FALSE(handle);
}

TEST(FloatingDamagePool, AFadedNumberIsUsedAgainFromItsAuthoredPlace) {
  // Content root and component registration come before the first Take, which needs the template
  // named by templatePath.
  Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
  RegisterEngineComponents();
  RegisterArenaComponents();
  World world;
  FloatingDamagePool& pool = world.CreateObject("Level").AddComponent<FloatingDamagePool>();
  pool.templatePath = "FloatingDamage";
  FloatingDamage* first = pool.Take({0, 1, 4});
  ASSERT_NE(first, nullptr);
  first->StartBaseAnimation(12, true, 1);
  FloatingDamage* second = pool.Take({0, 1, 6});
  EXPECT_NE(second, first);  // the first is still rising
  second->StartBaseAnimation(12, true, 1);

  // Past the one-second life of both numbers, so both are free for the next Take.
  test::Simulate(world, 1.1f);
  EXPECT_FALSE(first->gameObject().activeSelf());  // faded: switched off and kept
  FloatingDamage* again = pool.Take({0, 1, 8});
  EXPECT_EQ(again, first);
  // Still two: the third Take reused a number instead of creating one.
  EXPECT_EQ(pool.size(), 2);
  again->StartBaseAnimation(7, false, -1);
  EXPECT_EQ(again->transform().position(), vec3(0, 1, 8));
  // The raise is set, not added: a second start that added it would leave the text at height 4.
  // Alpha must likewise be back at 1 after the earlier fade.
  EXPECT_EQ(again->textMesh->transform().localPosition(), vec3(0, 2, 0));
  EXPECT_EQ(again->textMesh->text, "7");
  EXPECT_EQ(again->textMesh->color.a, 1.0f);
}

struct FlickerTest : testing::Test {
  World world;
  GameObject& weapon = world.CreateObject("Weapon");
  GameObject& model = world.CreateObject("Model", &weapon.transform());
  Flicker& flicker = weapon.AddComponent<Flicker>();
  // Blinking switches the model on and off while the weapon, which carries the component, stays
  // active until the end.
  void SetUp() override { flicker.SetGFX({&model}); }
};

TEST_F(FlickerTest, WaitsItsDelayBlinksThenSwitchesTheObjectOffTwoSecondsAfterTheCall) {
  flicker.StartFlicker(0.5f);
  test::Simulate(world, 0.45f);
  EXPECT_TRUE(model.activeSelf());
  int changes = 0;
  bool shown = model.activeSelf();
  for (int frame = 0; frame < 90; ++frame) {  // to 1.95 s
    test::Frames(world, 1);
    if (model.activeSelf() != shown) ++changes;
    shown = model.activeSelf();
  }
  EXPECT_GT(changes, 10);  // 15 to 35 radians per second over 1.5 s
  EXPECT_TRUE(weapon.activeSelf());
  // 0.45 s + 90 frames (1.5 s) + 4 frames is about 2.02 s. The two seconds count from the call and
  // include the 0.5 s delay.
  test::Frames(world, 4);  // just past 2 s after the call
  EXPECT_FALSE(weapon.activeSelf());
}

TEST_F(FlickerTest, BlinksOnGameTime) {
  flicker.StartFlicker(0.5f);
  world.time().timeScale = 0;
  // Five real seconds at scale 0 add no game time, so neither the delay nor the blinking moves on.
  // The full two seconds are still due afterwards.
  test::Simulate(world, 5);
  EXPECT_TRUE(weapon.activeSelf());
  world.time().timeScale = 1;
  test::Simulate(world, 2.05f);
  EXPECT_FALSE(weapon.activeSelf());
}

struct DeactivateMeTest : testing::Test {
  World world;
  GameObject& effect = world.CreateObject("HitEffect");
  DeactivateMe& deactivate = effect.AddComponent<DeactivateMe>();
};

TEST_F(DeactivateMeTest, SwitchesItsObjectOffAfterItsLifeTime) {
  // The default life is one second: still on at 0.95 s, off by 1.05 s.
  test::Simulate(world, 0.95f);
  EXPECT_TRUE(effect.activeSelf());
  test::Simulate(world, 0.1f);
  EXPECT_FALSE(effect.activeSelf());
}

TEST_F(DeactivateMeTest, ReShownEarlyItStartsAFreshLife) {
  test::Simulate(world, 0.6f);
  effect.SetActive(false);
  effect.SetActive(true);
  test::Simulate(world, 0.9f);  // 1.5 s after creation
  // A timer left from the first showing would have fired 1 s after creation, 0.4 s into this
  // second life.
  EXPECT_TRUE(effect.activeSelf());
  test::Simulate(world, 0.15f);
  EXPECT_FALSE(effect.activeSelf());
}

TEST_F(DeactivateMeTest, HiddenEarlyItsOldTimerNoLongerCounts) {
  test::Simulate(world, 0.6f);
  effect.SetActive(false);
  test::Simulate(world, 0.6f);
  effect.SetActive(true);
  test::Simulate(world, 0.5f);
  // Shown for 0.6 + 0.5 = 1.1 s in total, yet still on: time from the earlier showing is not
  // carried over.
  EXPECT_TRUE(effect.activeSelf());
}

}  // namespace
}  // namespace kf
