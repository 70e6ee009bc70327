// The hint pointer on a small screen: a canvas with the go-on hand and a
// button, a camera looking down the street, and a weapon lying there.
#include <gtest/gtest.h>

#include "level/HandPointer.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/ScreenPlacement.h"
#include "platform/ui/Widgets.h"
#include "screens/ButtonPulse.h"
#include "screens/HintPointer.h"
#include "support/Simulate.h"

namespace kf {
namespace {

// These tests drive the hint through its static calls and then read the one instance those calls
// share. The first successful show clones the scene's hand into a hidden "HintPointer" object, and
// later shows reuse that clone with a new target and caption. Following a world target and
// noticing that it has gone happen during a frame, so tests that move or switch off the weapon run
// one before checking. The fixture's log opens ahead of its world, and the objects are created in
// that world before the constructor body adds their components.
class HintPointerTest : public testing::Test {
 protected:
  HintPointerTest() {
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    world.CreateObject("Main Camera").AddComponent<Camera>();  // at the origin, looking along +z
    hand.AddComponent<RectTransform>();
    hand.AddComponent<Image>().sprite = "HandPointer";
    hand.AddComponent<HandPointer>();
    for (GameObject* button : {&ultimate, &upgrade}) button->AddComponent<RectTransform>();
    ultimate.GetComponent<RectTransform>()->anchoredPosition = {300, -200};
    weapon.transform().SetPosition({0, 0, 10});
  }

  // This is the clone and not the fixture's own hand member. It dereferences the instance
  // unchecked, so call it only after a show or GetOrCreate has succeeded.
  GameObject& Hand() { return HintPointer::Instance()->gameObject(); }
  // Both the flag and the object's own active state must agree, and a hint that was never made
  // counts as not showing.
  bool Showing() {
    HintPointer* hint = HintPointer::Instance();
    return hint && hint->_showing && hint->gameObject().activeSelf();
  }
  GameObject& Label() { return HintPointer::Instance()->_label->gameObject(); }
  vec2 ScreenPoint(GameObject& object) {
    return ScreenPointOf(*object.GetComponent<RectTransform>(), {1920, 1080});
  }

  LogCapture log;
  World world;
  GameObject& canvas = world.CreateObject("Canvas");
  GameObject& hand = world.CreateObject("HandPointer", &canvas.transform());
  GameObject& ultimate = world.CreateObject("UltimateButton", &canvas.transform());
  GameObject& upgrade = world.CreateObject("UpgradeButton", &canvas.transform());
  GameObject& weapon = world.CreateObject("2Wrench");
};

TEST_F(HintPointerTest, IsMadeOnceFromTheHandWithoutItsGoOnBehaviour) {
  HintPointer* first = HintPointer::GetOrCreate(world);
  ASSERT_NE(first, nullptr);
  // A second call must hand back the same object, or two clones could be on the canvas at once.
  EXPECT_EQ(HintPointer::GetOrCreate(world), first);
  EXPECT_EQ(first->gameObject().name, "HintPointer");
  EXPECT_EQ(first->GetComponent<HandPointer>(), nullptr);
  EXPECT_TRUE(first->transform().IsChildOf(canvas.transform()));
  // Creating the hint does not display it; that takes a show call with a target.
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("[HintPointer] Created from HandPointer clone under 'Canvas'"));
}

TEST_F(HintPointerTest, AScreenWithoutAPieceItNeedsSkipsTheHint) {
  struct Case {
    const char* missing;
    const char* error;
  };
  // Each round builds a world lacking exactly one piece, with its own log, so an error from an
  // earlier round cannot satisfy a later check.
  for (const Case c :
       {Case{"hand", "[HintPointer] No HandPointer in scene — hint skipped"},
        Case{"canvas", "[HintPointer] HandPointer has no parent Canvas — hint skipped"},
        Case{"image", "[HintPointer] HandPointer clone has no Image — hint skipped"}}) {
    LogCapture lines;
    World bare;
    GameObject& root = bare.CreateObject("Canvas");
    // The string_view makes this compare characters; two plain const char pointers would compare
    // addresses.
    if (std::string_view(c.missing) != "canvas") root.AddComponent<Canvas>();
    GameObject& pointer = bare.CreateObject("HandPointer", &root.transform());
    if (std::string_view(c.missing) != "hand") pointer.AddComponent<HandPointer>();
    if (std::string_view(c.missing) != "image") pointer.AddComponent<Image>();
    GameObject& button = bare.CreateObject("Button", &root.transform());
    HintPointer::ShowUI(&button, "Upgrade");
    // The image is found missing only after cloning, and even then no half-made instance may stay
    // reachable.
    EXPECT_EQ(HintPointer::Instance(), nullptr) << c.missing;
    EXPECT_TRUE(lines.ContainsError(c.error)) << c.missing;
  }
}

TEST_F(HintPointerTest, TheCaptionShowsNinetySixAboveTheHandOnlyWithALabel) {
  HintPointer::ShowUI(&ultimate, "");
  EXPECT_TRUE(Showing());
  EXPECT_FALSE(Label().activeSelf());
  // The same hint goes from a button without a caption to a weapon with one, so the label has to
  // be switched back on.
  HintPointer::ShowWorld(&weapon, "Weapon");
  EXPECT_TRUE(Label().activeSelf());
  EXPECT_EQ(HintPointer::Instance()->_label->text, "Weapon");
  EXPECT_EQ(Label().GetComponent<RectTransform>()->anchoredPosition, vec2(0, 96));
  EXPECT_TRUE(log.Contains("[HintPointer] Show (world, label='Weapon')"));
}

TEST_F(HintPointerTest, PointsJustBelowTheButtonItShows) {
  HintPointer::ShowUI(&ultimate, "Active Ultimate Skill");
  // Subtracting the button's own screen point cancels its position of (300, -200), leaving just
  // the hand's offset from it.
  const vec2 offset = ScreenPoint(Hand()) - ScreenPoint(ultimate);
  EXPECT_NEAR(offset.x, 0, 1e-3);
  EXPECT_NEAR(offset.y, HintPointer::TargetOffsetY - 100, 1e-3);
  EXPECT_TRUE(Hand().GetComponent<ButtonPulse>()->isActiveAndEnabled());
  // Sibling indices start at 0, so childCount - 1 is the last place among the canvas's children.
  EXPECT_EQ(Hand().transform().GetSiblingIndex(), canvas.transform().childCount() - 1);
}

TEST_F(HintPointerTest, HidingAnotherButtonLeavesItAndHideAlwaysHides) {
  HintPointer::ShowUI(&ultimate, "Active Ultimate Skill");
  HintPointer::HideUI(&upgrade);
  // The object matches but the kind does not: a hint shown with ShowUI is not ended by HideWorld
  // on the same button.
  HintPointer::HideWorld(&ultimate);
  EXPECT_TRUE(Showing());
  HintPointer::Hide();
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(log.Contains("[HintPointer] Hidden"));
  HintPointer::ShowUI(&upgrade, "Upgrade");
  HintPointer::HideUI(&upgrade);
  EXPECT_FALSE(Showing());
}

TEST_F(HintPointerTest, AWeaponPickedUpHidesItOnTheNextFrame) {
  HintPointer::ShowWorld(&weapon, "Weapon");
  // A frame with the weapon still active shows that the check does not hide the hint too early.
  test::Frames(world, 1);
  EXPECT_TRUE(Showing());
  weapon.SetActive(false);
  test::Frames(world, 1);
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(log.Contains("[HintPointer] World target gone — auto hide"));
}

TEST_F(HintPointerTest, ATargetBehindTheCameraKeepsTheHintWithTheHandOutOfSight) {
  HintPointer::ShowWorld(&weapon, "Weapon");
  test::Frames(world, 1);
  Image& image = *HintPointer::Instance()->_image.Get();
  EXPECT_TRUE(image.enabled());
  // The camera sits at the origin looking along +z, so z = -10 is behind it. Only the image is
  // switched off; the hint object stays active and can bring the hand back when the target
  // returns.
  weapon.transform().SetPosition({0, 0, -10});
  test::Frames(world, 1);
  EXPECT_TRUE(Showing());
  EXPECT_FALSE(image.enabled());
  weapon.transform().SetPosition({0, 0, 10});
  test::Frames(world, 1);
  EXPECT_TRUE(image.enabled());
  EXPECT_EQ(image.color.a, 1.0f) << "opaque from the frame after it shows";
}

TEST_F(HintPointerTest, AMissingTargetIsAnErrorAndShowsNothing) {
  HintPointer::ShowUI(nullptr, "x");
  HintPointer::ShowWorld(nullptr, "x");
  EXPECT_TRUE(log.ContainsError("[HintPointer] ShowUI: uiTarget is null — skip"));
  EXPECT_TRUE(log.ContainsError("[HintPointer] ShowWorld: worldTarget is null — skip"));
  // The null target is turned down before anything is cloned, although this scene has all the
  // pieces a hint needs.
  EXPECT_EQ(HintPointer::Instance(), nullptr);
}

}  // namespace
}  // namespace kf
