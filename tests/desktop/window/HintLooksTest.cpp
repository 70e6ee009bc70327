// The hands as a player sees them in the window: the go-on hand between waves
// points the way on, clear of the controls; a hint's caption stands clear of
// the buttons around the button it names, and a hint over a weapon that lies
// beside the screen waits at the screen's edge with its caption readable.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "arena/PowerUpScript.h"
#include "level/HandPointer.h"
#include "platform/input/TouchControls.h"
#include "progression/Config.h"
#include "progression/GlobalVariables.h"
#include "screens/HintPointer.h"

namespace kf::test {
namespace {

bool IsWhite(Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; }

bool Overlap(const CanvasRect& a, const CanvasRect& b) {
  return a.min.x < b.min.x + b.size.x && b.min.x < a.min.x + a.size.x &&
         a.min.y < b.min.y + b.size.y && b.min.y < a.min.y + a.size.y;
}

bool Inside(const CanvasRect& rect, const CanvasScale& canvas) {
  return rect.min.x >= 0 && rect.min.y >= 0 && rect.min.x + rect.size.x <= canvas.size.x &&
         rect.min.y + rect.size.y <= canvas.size.y;
}

// Every button, touch button and stick the window shows, but `left`.
std::vector<const Transform*> ShownButtonsBut(DesktopGame& game, const GameObject* left) {
  std::vector<const Transform*> buttons;
  for (const auto& object : game.world().objects()) {
    const bool pressable = object->GetComponent<Button>() || object->GetComponent<TouchButton>() ||
                           object->GetComponent<TouchStick>();
    if (pressable && object->activeInHierarchy() && object.get() != left &&
        object->GetComponent<RectTransform>())
      buttons.push_back(&object->transform());
  }
  return buttons;
}

// A tutorial level won with oranges enough for the upgrade it makes the player buy.
std::unique_ptr<DesktopGame> WinTutorialForcing(int tutorialWon) {
  PlayOptions options = WindowTestOptions();
  DataFunctions::SaveData(Config::PP_Tutorial_Index, tutorialWon);
  options.level.tutorial = true;
  options.level.level = 0;
  auto game = std::make_unique<DesktopGame>(options);
  RunFrames(*game, 90);
  game->level()->_totalOranges = 5000;
  game->level()->LevelCompLeted();
  RunFrames(*game, 30);
  return game;
}

TEST(HintLooks, AButtonsCaptionStandsClearOfTheButtonsAroundIt) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<DesktopGame>()> start;
  };
  const std::vector<Case> cases = {
      {"the punch upgrade after the first tutorial", [] { return WinTutorialForcing(1); }},
      {"the weapon upgrade after the second tutorial", [] { return WinTutorialForcing(2); }},
      {"the ultimate button in a fight",
       [] {
         auto game = StartWindowGame(false);
         RunFrames(*game, 90);
         const PowerUpScript* rage = game->world().FindObjectOfType<PowerUpScript>();
         HintPointer::ShowUI(&rage->ultimateButton->gameObject(), PowerUpScript::kHintLabel);
         RunFrames(*game, 30);
         return game;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = c.start();
    ASSERT_TRUE(game->ready());
    const HintPointer* hint = HintPointer::Instance();
    ASSERT_TRUE(hint && hint->_showing && !hint->_worldMode);
    const Picture picture = game->DrawAndRead();
    const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
    const CanvasRect caption = OnCanvas(hint->_label->transform(), canvas);
    EXPECT_TRUE(Inside(caption, canvas));
    for (const Transform* button : ShownButtonsBut(*game, hint->_uiTarget.Get()))
      EXPECT_FALSE(Overlap(caption, OnCanvas(*button, canvas))) << button->gameObject().name;
    // Its letters are drawn inside the rectangle that kept clear.
    EXPECT_GT(CountPixels(picture, caption, canvas, IsWhite), 50);
    constexpr float kBand = 20;
    const CanvasRect left{{caption.min.x - kBand, caption.min.y}, {kBand, caption.size.y}};
    const CanvasRect right{{caption.min.x + caption.size.x, caption.min.y},
                           {kBand, caption.size.y}};
    EXPECT_EQ(CountPixels(picture, left, canvas, IsWhite), 0) << "past its left side";
    EXPECT_EQ(CountPixels(picture, right, canvas, IsWhite), 0) << "past its right side";
  }
}

// The tutorial's hand points at the button it names and leaves its caption
// readable: every letter of the caption seen without the hand is seen with
// it, and the fingertip is on the button.
TEST(HintLooks, TheHandLeavesTheCaptionOfItsButtonReadable) {
  struct Case {
    std::string name;
    int tutorialWon;
    bool bought;  // the forced upgrade bought: the hand points at the next level
  };
  const std::vector<Case> cases = {
      {"the punch upgrade's price", 1, false},
      {"the weapon upgrade's price", 2, false},
      {"the next level after the upgrade", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = WinTutorialForcing(c.tutorialWon);
    ASSERT_TRUE(game->ready());
    HintPointer* hint = HintPointer::Instance();
    ASSERT_TRUE(hint && hint->_showing && !hint->_worldMode);
    if (c.bought) {
      ASSERT_TRUE(hint->_uiTarget->GetComponent<Button>()->Click());
      RunFrames(*game, 30);
      ASSERT_TRUE(hint->_showing);
      ASSERT_EQ(hint->_uiTarget.Get(), &ShownButton(*game, "NextLevel")->gameObject());
    }
    GameObject* button = hint->_uiTarget.Get();
    // Its caption painted in a colour nothing else on the screen has.
    std::vector<Text*> captions;
    button->GetComponentsInChildren(captions);
    ASSERT_FALSE(captions.empty());
    for (Text* caption : captions) caption->color = {1.0f, 0.0f, 1.0f, 1.0f};
    auto painted = [](Pixel p) { return p.r > 200 && p.b > 200 && p.g < 60; };
    const Picture pointed = game->DrawAndRead();
    const CanvasScale canvas = ScaleCanvas(pointed.width, pointed.height);
    const CanvasRect rect = OnCanvas(button->transform(), canvas);
    hint->gameObject().SetActive(false);
    const Picture alone = game->DrawAndRead();
    hint->gameObject().SetActive(true);
    const int letters = CountPixels(alone, rect, canvas, painted);
    ASSERT_GT(letters, 100);
    EXPECT_GE(CountPixels(pointed, rect, canvas, painted), letters) << "no letter is covered";
    EXPECT_GT(CountPixels(pointed, rect, canvas, IsWhite),
              CountPixels(alone, rect, canvas, IsWhite))
        << "the fingertip is on the button";
  }
}

// Level 1 points at its bat as the level starts, while the bat still lies
// beyond the right side of the screen.
TEST(HintLooks, AHandOverAWeaponBesideTheScreenWaitsAtItsEdge) {
  auto game = StartWindowGame(false);
  ASSERT_TRUE(game->ready());
  const HintPointer* hint = nullptr;
  for (int frame = 0; frame < 120 && !hint; ++frame) {
    game->Frame();
    const HintPointer* shown = HintPointer::Instance();
    if (shown && shown->_showing && shown->_worldMode) hint = shown;
  }
  ASSERT_NE(hint, nullptr);
  RunPastTheFadeIn(*game);
  const Picture picture = game->DrawAndRead();
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
  const Camera* camera = Camera::Main(game->world());
  const vec3 weapon = camera->WorldToScreenPoint(hint->_worldTarget->transform().position());
  ASSERT_GT(weapon.x, float(camera->pixelWidth)) << "the bat lies beyond the right side";

  const CanvasRect hand = OnCanvas(hint->transform(), canvas);
  const CanvasRect caption = OnCanvas(hint->_label->transform(), canvas);
  EXPECT_TRUE(Inside(hand, canvas));
  EXPECT_TRUE(Inside(caption, canvas));
  EXPECT_GT(hand.min.x + hand.size.x, canvas.size.x * 0.9f) << "at the side of the bat";
  EXPECT_GT(CountPixels(picture, hand, canvas, IsWhite), 500) << "the hand is drawn";
  EXPECT_GT(CountPixels(picture, caption, canvas, IsWhite), 50) << "and its caption";
  for (const Transform* button : ShownButtonsBut(*game, nullptr))
    EXPECT_FALSE(Overlap(hand, OnCanvas(*button, canvas))) << button->gameObject().name;
}

// The bat's hint still runs for a while when the level is won at once; the
// level-complete camera has the street behind it, so the hand is out of
// sight, and its caption must not float over the level-complete screen.
TEST(HintLooks, AWeaponsCaptionIsNotDrawnOverTheLevelCompleteScreen) {
  auto game = StartWindowGame(false);
  ASSERT_TRUE(game->ready());
  RunPastTheFadeIn(*game);
  HintPointer* hint = HintPointer::Instance();
  ASSERT_TRUE(hint && hint->_showing && hint->_worldMode) << "level 1 points at its bat";
  Text* caption = hint->_label.Get();
  ASSERT_NE(caption, nullptr);
  ASSERT_EQ(caption->text, "Weapon");
  // Painted in a colour nothing else on either screen has.
  caption->color = {1.0f, 0.0f, 1.0f, 1.0f};
  auto painted = [](Pixel p) { return p.r > 200 && p.b > 200 && p.g < 60; };
  auto captionPixels = [&] {
    const Picture picture = game->DrawAndRead();
    const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
    return CountPixels(picture, OnCanvas(caption->transform(), canvas), canvas, painted);
  };
  EXPECT_GT(captionPixels(), 50) << "over the street it is seen";

  game->level()->LevelCompLeted();
  RunFrames(*game, 60);
  ASSERT_EQ(Camera::Main(game->world())->gameObject().name, "CameraEndGame");
  ASSERT_TRUE(hint->_showing && caption->gameObject().activeInHierarchy())
      << "the game keeps its hint on for its five seconds";
  EXPECT_EQ(captionPixels(), 0);
}

// Between waves the hand points along the street, to the right where the
// player walks on, from the right side of the street.
TEST(HintLooks, TheGoOnHandPointsTheWayOnClearOfTheControls) {
  auto game = StartWindowGame(false);
  ASSERT_TRUE(game->ready());
  RunFrames(*game, 90);
  HandPointer* hand = game->level()->_handPointer.Get();
  ASSERT_NE(hand, nullptr);
  HintPointer::Hide();  // level 1 points at its bat as it starts
  hand->SetHandActive(true);
  const Image* image = hand->GetComponent<Image>();
  for (int frame = 0; frame < 600 && image->color.a < 0.95f; ++frame) game->Frame();
  ASSERT_GE(image->color.a, 0.95f) << "the hand pulses in";

  const Picture picture = game->DrawAndRead();
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
  const CanvasRect rect = OnCanvas(hand->transform(), canvas);
  EXPECT_TRUE(Inside(rect, canvas));
  EXPECT_GT(rect.min.x, canvas.size.x * 0.75f) << "on the side the player walks to";
  for (const Transform* button : ShownButtonsBut(*game, nullptr))
    EXPECT_FALSE(Overlap(rect, OnCanvas(*button, canvas))) << button->gameObject().name;
  // Nor under the words the HUD pops up there, as the rage's when it is unleashed.
  game->world().FindObjectOfType<PowerUpScript>()->_powerUpInfoText->gameObject().SetActive(true);
  for (const Text* text : game->world().FindObjectsOfType<Text>()) {
    const bool shown = text->gameObject().activeInHierarchy() && !text->text.empty();
    if (shown && text->GetComponent<RectTransform>()) {
      EXPECT_FALSE(Overlap(rect, OnCanvas(text->transform(), canvas))) << text->text;
    }
  }
  // The finger: in the middle of the right side, none where an upright one would stand.
  auto skin = [](Pixel p) { return p.r > 200 && p.g > 160 && p.b > 120 && p.r > p.b + 30; };
  auto part = [&](vec2 from, vec2 size) {
    return CountPixels(picture, {rect.min + rect.size * from, rect.size * size}, canvas, skin);
  };
  EXPECT_GT(part({0.65f, 0.45f}, {0.3f, 0.1f}), 20) << "a finger to the right";
  EXPECT_EQ(part({0.45f, 0.85f}, {0.1f, 0.13f}), 0) << "no finger up";
}

}  // namespace
}  // namespace kf::test
