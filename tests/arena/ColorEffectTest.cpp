/*
 * Checks widgets whose colour runs back and forth along a gradient, and the vignette effect that
 * fades such a widget in and out. PingPong gives the position on the gradient; the text and image
 * components write the resulting colour to their widget. The effect script works one level above:
 * it sets the cycle's gradient and speed and drives the CanvasGroup's alpha and the object's
 * active flag.
 */
#include <gtest/gtest.h>

#include "arena/ColorCycle.h"
#include "arena/ColorEffectScript.h"
#include "arena/ImageEffectt.h"
#include "arena/TextEffect.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "support/Simulate.h"

namespace kf {
namespace {

const Gradient kRedToBlue({{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}});
const Gradient kGreen({{0, {0, 1, 0, 1}}});

TEST(ColorCycleTest, PingPongIsATriangleWaveBetweenZeroAndOne) {
  struct Case {
    // The wave repeats every 2 and runs backwards in its second half: 1.5 gives 2 - 1.5 = 0.5, and
    // 2.75 is 0.75 into a new period. Negative input mirrors, so -0.5 gives 0.5.
    float x, expected;
  } cases[] = {{0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 0.5f}, {2, 0}, {2.75f, 0.75f}, {-0.5f, 0.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(PingPong(c.x), c.expected) << c.x;
}

TEST(ColorCycleTest, TextsAndImagesFollowTheirGradientOnGameTimeWhileShown) {
  World world;
  GameObject& caption = world.CreateObject("Caption");
  Text& text = caption.AddComponent<Text>();
  TextEffect& textEffect = caption.AddComponent<TextEffect>();
  textEffect.text = &text;
  textEffect.ColorTransition = kRedToBlue;
  textEffect.speed = 1;
  GameObject& icon = world.CreateObject("Icon");
  Image& image = icon.AddComponent<Image>();
  ImageEffectt& imageEffect = icon.AddComponent<ImageEffectt>();
  imageEffect.image = &image;
  imageEffect.ColorTransition = kRedToBlue;
  imageEffect.speed = 2;

  test::Simulate(world, 0.5f);
  // Blue equals the position on the red-to-blue gradient: 0.5 s × speed 1 = 0.5. The tolerance
  // allows for about one frame of 1/60 s, and twice that for the faster image.
  EXPECT_NEAR(text.color.b, 0.5f, 0.02f);
  EXPECT_NEAR(image.color.b, 1.0f, 0.04f);  // twice as fast: at the top of its wave
  text.SetEnabled(false);
  const glm::vec4 held = text.color;
  test::Simulate(world, 0.25f);
  EXPECT_EQ(text.color, held);  // a hidden widget is skipped
}

struct ColorEffectScriptTest : testing::Test {
  World world;
  GameObject& vignette = world.CreateObject("Vignette");
  CanvasGroup& group = vignette.AddComponent<CanvasGroup>();
  ImageEffectt& cycle = vignette.AddComponent<ImageEffectt>();
  ColorEffectScript& effect = world.CreateObject("ColorEffect").AddComponent<ColorEffectScript>();
  void SetUp() override {
    vignette.SetActive(false);
    effect._effectVignette = &vignette;
    effect._powerUp = kRedToBlue;
    effect._specialBoss = kGreen;
    // Called by hand once the vignette and gradients are set, so that it finds them in place.
    effect.AwakeProc();
    test::Frames(world, 1);
  }
};

TEST_F(ColorEffectScriptTest, ThePowerUpFadesTheVignetteInAndItsEndFadesItOut) {
  effect.PowerUpEffect();
  EXPECT_TRUE(vignette.activeSelf());
  EXPECT_EQ(cycle.speed, 1.6f);
  test::Simulate(world, 0.25f);
  // The fade takes half a second, so alpha is about 0.5 after 0.25 s and exactly 1 once 0.55 s
  // have passed.
  EXPECT_NEAR(group.alpha, 0.5f, 0.04f);
  test::Simulate(world, 0.3f);
  EXPECT_EQ(group.alpha, 1.0f);
  effect.DisableEffect();
  test::Simulate(world, 0.55f);
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(vignette.activeSelf());
}

TEST_F(ColorEffectScriptTest, ASpecialBossLevelKeepsTheVignetteOnAndOnlyChangesItsLook) {
  effect.SpecialBossEffect();
  EXPECT_TRUE(vignette.activeSelf());
  // No frame has run yet: the boss look appears at full alpha at once, without a fade.
  EXPECT_EQ(group.alpha, 1.0f);
  EXPECT_EQ(cycle.speed, 1.0f);
  effect.PowerUpEffect();
  test::Simulate(world, 0.6f);
  EXPECT_EQ(group.alpha, 1.0f);
  // Green at 0 means the boss gradient is still in use; the power-up gradient would give red.
  EXPECT_EQ(cycle.ColorTransition.Evaluate(0), glm::vec4(0, 1, 0, 1));
  effect.DisableEffect();
  test::Simulate(world, 0.6f);
  EXPECT_TRUE(vignette.activeSelf());
  EXPECT_EQ(cycle.speed, 1.0f);
}

TEST_F(ColorEffectScriptTest, AFadeOutDuringAFadeInTakesOver) {
  effect.PowerUpEffect();
  test::Simulate(world, 0.2f);
  // The fade-in has 0.3 s left here. If it kept running beside the fade-out, both would write
  // alpha.
  effect.DisableEffect();
  test::Simulate(world, 0.55f);
  EXPECT_EQ(group.alpha, 0.0f);
  EXPECT_FALSE(vignette.activeSelf());
}

TEST_F(ColorEffectScriptTest, EndingWithoutAPowerUpLeavesTheHiddenVignetteHidden) {
  effect.DisableEffect();
  EXPECT_FALSE(vignette.activeSelf());
  // Longer than a fade, so one started by mistake would have shown itself by now.
  test::Simulate(world, 0.6f);
  EXPECT_FALSE(vignette.activeSelf());
}

}  // namespace
}  // namespace kf
