// The panels and popups as a player sees them in the window: captions inside
// their boxes, the double offer's amount readable in its button, switches
// that show their state, and nothing drawn over the level-complete title.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "menu/MenuManager.h"
#include "menu/MenuScene.h"
#include "progression/Config.h"
#include "screens/GamePlayMenu.h"
#include "screens/HintPointer.h"
#include "screens/MilestoneBannerUI.h"
#include "screens/UIFader.h"

namespace kf::test {
namespace {

bool IsWhite(Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; }

// A widget by its path under a canvas of the scene; null when there is none.
Transform* Widget(DesktopGame& game, std::string_view path) {
  for (const auto& object : game.world().objects()) {
    if (object->name != "Canvas") continue;
    Transform* widget = &object->transform();
    for (std::size_t from = 0; widget && from < path.size();) {
      const std::size_t slash = std::min(path.find('/', from), path.size());
      widget = widget->Find(path.substr(from, slash - from));
      from = slash + 1;
    }
    if (widget) return widget;
  }
  return nullptr;
}

// Level 1, past its fade in from black.
std::unique_ptr<DesktopGame> StartInALevel() {
  auto game = std::make_unique<DesktopGame>(WindowTestOptions());
  RunFrames(*game, 90);
  return game;
}

// A caption whose letters run past the left or right side of its rectangle
// shows white just outside it, beside its lines.
TEST(PanelLooks, CaptionsStayInsideTheirRectangles) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<DesktopGame>()> start;
    std::function<void(DesktopGame&)> open;
    std::string caption;  // the caption's path under the canvas
  };
  const std::vector<Case> cases = {
      {"the level's gift popup", StartInALevel,
       [](DesktopGame& game) { game.level()->ShowGiftPopup(); }, "GiftPopup/Window/Detail"},
      {"the menu's offline popup", StartAtTheMenu,
       [](DesktopGame& game) { game.world().FindObjectOfType<MenuManager>()->ShowOfflinePopup(); },
       "OfflinePopup/Window/Detail"},
      {"the unlock button of a fighter won at a level", StartAtTheMenu,
       [](DesktopGame& game) {
         MenuManager& menu = *game.world().FindObjectOfType<MenuManager>();
         menu.OpenHeroPanel();
         menu.SelectChar(1);
       },
       "HeroPanel/UnlockBtn/Price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = c.start();
    ASSERT_TRUE(game->ready());
    c.open(*game);
    RunFrames(*game, 30);
    const Transform* caption = Widget(*game, c.caption);
    ASSERT_TRUE(caption && caption->gameObject().activeInHierarchy());
    const Picture picture = game->DrawAndRead();
    const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
    const CanvasRect rect = OnCanvas(*caption, canvas);
    EXPECT_GT(CountPixels(picture, rect, canvas, IsWhite), 50) << "the caption is drawn";
    constexpr float kBand = 30;
    const CanvasRect left{{rect.min.x - kBand, rect.min.y}, {kBand, rect.size.y}};
    const CanvasRect right{{rect.min.x + rect.size.x, rect.min.y}, {kBand, rect.size.y}};
    EXPECT_EQ(CountPixels(picture, left, canvas, IsWhite), 0) << "past its left side";
    EXPECT_EQ(CountPixels(picture, right, canvas, IsWhite), 0) << "past its right side";
  }
}

// A button with an icon beside its caption keeps the two apart, so no letter
// is drawn over the icon.
TEST(PanelLooks, ACaptionKeepsClearOfTheIconInItsButton) {
  struct Case {
    std::function<std::unique_ptr<DesktopGame>()> start;
    std::string caption, icon;  // paths under the canvas
  };
  const std::vector<Case> cases = {
      {StartInALevel, "GameOverPanel/LeftSide/ReviveForVideoBtn/Caption",
       "GameOverPanel/LeftSide/ReviveForVideoBtn/VideoIcon"},
      {StartInALevel, "LevelCompletedPanel/DoubleOrangeBtn/Amount",
       "LevelCompletedPanel/DoubleOrangeBtn/VideoIcon"},
      {StartAtTheMenu, "HeroPanel/UnlockBtn/Price", "HeroPanel/UnlockBtn/Icon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    auto game = c.start();
    ASSERT_TRUE(game->ready());
    const Transform* caption = Widget(*game, c.caption);
    const Transform* icon = Widget(*game, c.icon);
    ASSERT_TRUE(caption && icon);
    const CanvasScale canvas;
    const CanvasRect text = OnCanvas(*caption, canvas);
    const CanvasRect picture = OnCanvas(*icon, canvas);
    const bool apart =
        text.min.x >= picture.min.x + picture.size.x || picture.min.x >= text.min.x + text.size.x ||
        text.min.y >= picture.min.y + picture.size.y || picture.min.y >= text.min.y + text.size.y;
    EXPECT_TRUE(apart);
  }
}

// The double offer's amount stands in the middle of the button beside the
// video icon, and the glow goes around the button, not over its face.
TEST(PanelLooks, TheDoubleOffersAmountIsReadableInTheMiddleOfItsButton) {
  auto game = StartInALevel();
  ASSERT_TRUE(game->ready());
  game->level()->_gamePlayMenu->LevelCompletedMenu();
  RunFrames(*game, 2);
  Transform* amount = Widget(*game, "LevelCompletedPanel/DoubleOrangeBtn/Amount");
  ASSERT_NE(amount, nullptr);
  amount->gameObject().GetComponent<Text>()->text = "+888";
  RunFrames(*game, 2);
  const Picture picture = game->DrawAndRead();
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);

  const CanvasRect text = OnCanvas(*amount, canvas);
  const CanvasRect middle{text.min + text.size * 0.25f, text.size * 0.5f};
  auto orange = [](Pixel p) { return p.r > 220 && p.g > 120 && p.g < 200 && p.b < 70; };
  EXPECT_GT(CountPixels(picture, middle, canvas, orange), 100);

  // Between the icon and the amount the face shows its own purple.
  const CanvasRect button = OnCanvas(*amount->parent(), canvas);
  const vec2 face = (button.min + button.size * vec2(0.3f, 0.5f)) * canvas.pixelsPerUnit;
  const Pixel p = picture.At(static_cast<int>(face.x), picture.height - 1 - int(face.y));
  EXPECT_GT(p.b, p.g + 80) << int(p.r) << "," << int(p.g) << "," << int(p.b);
}

// A button that cannot be pressed looks it: at the last level opened the
// level-up arrow is greyed and faded beside the level-down arrow.
TEST(PanelLooks, AButtonThatCannotBePressedLooksGreyedOut) {
  auto game = StartAtTheMenu();
  ASSERT_TRUE(game->ready());
  game->world().FindObjectOfType<MenuManager>()->CheatSetLevel(3);
  RunFrames(*game, 2);
  const Picture picture = game->DrawAndRead();
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
  auto brightness = [&](std::string_view path) {
    const Transform* arrow = Widget(*game, path);
    EXPECT_NE(arrow, nullptr) << path;
    if (!arrow) return 0;
    const CanvasRect rect = OnCanvas(*arrow, canvas);
    // The lower half of the arrow button, below its light top edge and beside its sign.
    const CanvasRect face{rect.min + rect.size * vec2(0.05f, 0.1f), rect.size * vec2(0.2f, 0.3f)};
    int sum = 0;
    const int pixels = CountPixels(picture, face, canvas, [&](Pixel p) {
      sum += p.r + p.g + p.b;
      return true;
    });
    return pixels ? sum / pixels : 0;
  };
  const int down = brightness("MainPanel/LevelButtons/PrevLevelBtn");
  const int up = brightness("MainPanel/LevelButtons/NextLevelBtn");
  EXPECT_GT(std::abs(down - up), 60) << "down " << down << ", up " << up;
}

// Music and sound are switched on at first and show it; a click shows them off.
// Every piece of the settings panel lies inside its box, clear of its frame.
TEST(PanelLooks, TheSettingsSwitchesShowWhetherTheyAreOn) {
  auto game = StartAtTheMenu();
  ASSERT_TRUE(game->ready());
  game->world().FindObjectOfType<MenuManager>()->OpenCloseCreditMenu();
  RunFrames(*game, 2);
  const CanvasScale canvas = ScaleCanvas(game->DrawAndRead().width, game->DrawAndRead().height);
  for (const char* name : {"MusicSwitch", "SoundSwitch"}) {
    SCOPED_TRACE(name);
    Transform* knob = Widget(*game, std::string("Credits/") + name + "/Switch");
    ASSERT_NE(knob, nullptr);
    auto whiteIn = [&](float from, float to) {
      const CanvasRect rect = OnCanvas(*knob, canvas);
      const CanvasRect part{{rect.min.x + rect.size.x * from, rect.min.y},
                            {rect.size.x * (to - from), rect.size.y}};
      return CountPixels(game->DrawAndRead(), part, canvas, IsWhite);
    };
    EXPECT_GT(whiteIn(0.6f, 1.0f), 100) << "on: the knob at the right";
    EXPECT_EQ(whiteIn(0.0f, 0.4f), 0);
    knob->gameObject().GetComponent<Button>()->Click();
    RunFrames(*game, 2);
    EXPECT_GT(whiteIn(0.0f, 0.4f), 100) << "off: the knob at the left";
    EXPECT_EQ(whiteIn(0.6f, 1.0f), 0);
  }

  const Transform* credits = Widget(*game, "Credits");
  ASSERT_NE(credits, nullptr);
  const CanvasRect box = OnCanvas(*credits->Find("Box"), canvas);
  constexpr float kFrame = 30;
  for (const Transform* piece : credits->children()) {
    if (piece->gameObject().name == "Box") continue;
    SCOPED_TRACE(piece->gameObject().name);
    const CanvasRect rect = OnCanvas(*piece, canvas);
    EXPECT_GE(rect.min.x, box.min.x + kFrame);
    EXPECT_GE(rect.min.y, box.min.y + kFrame);
    EXPECT_LE(rect.min.x + rect.size.x, box.min.x + box.size.x - kFrame);
    EXPECT_LE(rect.min.y + rect.size.y, box.min.y + box.size.y - kFrame);
  }
}

// A fighter unlocked by the win pops its banner under the panel's title, not over it.
TEST(PanelLooks, TheUnlockBannerLeavesTheLevelCompleteTitleClear) {
  auto game = StartInALevel();
  ASSERT_TRUE(game->ready());
  game->level()->_gamePlayMenu->LevelCompletedMenu();
  MilestoneBannerUI::ShowUnlockBanner(game->world(), "College Guy");
  RunFrames(*game, 30);  // past the banner's pop-in
  ASSERT_NE(MilestoneBannerUI::Banner(), nullptr);
  const Picture picture = game->DrawAndRead();
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
  const Transform* title = Widget(*game, "LevelCompletedPanel/Title");
  ASSERT_NE(title, nullptr);
  const CanvasRect rect = OnCanvas(*title, canvas);
  auto yellow = [](Pixel p) { return p.r > 220 && p.g > 180 && p.b < 90; };
  EXPECT_GT(CountPixels(picture, rect, canvas, yellow), 500) << "the title is drawn";
  EXPECT_EQ(CountPixels(picture, rect, canvas, IsWhite), 0) << "the banner's letters";
}

// A fade out ends on a black screen, as the next scene fades in from black.
TEST(PanelLooks, AFadeOutEndsOnABlackScreen) {
  auto game = StartInALevel();
  ASSERT_TRUE(game->ready());
  game->level()->_gamePlayMenu->_uIfader->Fade(UIFader::FADE::FadeOut, 0.1f, 0);
  RunFrames(*game, 30);
  const Picture picture = game->DrawAndRead();
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
  auto lit = [](Pixel p) { return p.r + p.g + p.b > 30; };
  EXPECT_EQ(CountPixels(picture, {vec2(0.0f), canvas.size}, canvas, lit), 0);
}

// The menu's difficulty name is drawn in its difficulty's colour, some as
// light as the sky behind it: an outline sets its letters off.
TEST(PanelLooks, TheMenusDifficultyNameReadsOverTheSky) {
  auto game = StartAtTheMenu();
  ASSERT_TRUE(game->ready());
  const Transform* name = Widget(*game, "MainPanel/DifficultyButtons/DifficultyText");
  ASSERT_NE(name, nullptr);
  const Picture picture = game->DrawAndRead();
  const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
  auto dark = [](Pixel p) { return p.r + p.g + p.b < 150; };
  EXPECT_GT(CountPixels(picture, OnCanvas(*name, canvas), canvas, dark), 100);
}

// What opens later is drawn in front of what opened before it: a popup over
// the teaser or the hint left on the level-complete screen. The fade stays in
// front of everything, also of what opened after the fader was made.
TEST(PanelLooks, WhatOpensLaterIsDrawnInFrontAndTheFadeInFrontOfAll) {
  struct Case {
    std::string name;
    std::function<const Transform*(DesktopGame&)> showFirst;  // what it shows, to look at
    std::function<void(DesktopGame&)> openLater;
  };
  auto teaser = [](DesktopGame& game) -> const Transform* {
    MilestoneBannerUI::ShowTeaser(game.world(), 3, "College Guy");
    return MilestoneBannerUI::Teaser() ? &MilestoneBannerUI::Teaser()->transform() : nullptr;
  };
  auto hintOnNextLevel = [](DesktopGame& game) -> const Transform* {
    Button* next = ShownButton(game, "NextLevel");
    if (!next) return nullptr;
    HintPointer::ShowUI(&next->gameObject(), "Upgrade");
    return HintPointer::Instance() ? &HintPointer::Instance()->_label->transform() : nullptr;
  };
  auto giftPopup = [](DesktopGame& game) { game.level()->ShowGiftPopup(); };
  auto fadeOut = [](DesktopGame& game) {
    game.level()->_gamePlayMenu->_uIfader->Fade(UIFader::FADE::FadeOut, 0.1f, 0);
  };
  const std::vector<Case> cases = {
      {"the teaser, then the gift popup", teaser, giftPopup},
      {"the hint, then the gift popup", hintOnNextLevel, giftPopup},
      {"the teaser, then the fade", teaser, fadeOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = StartInALevel();
    ASSERT_TRUE(game->ready());
    game->level()->_gamePlayMenu->LevelCompletedMenu();
    RunFrames(*game, 2);
    const Transform* first = c.showFirst(*game);
    ASSERT_NE(first, nullptr);
    RunFrames(*game, 30);  // past the teaser's pop-in
    {
      const Picture picture = game->DrawAndRead();
      const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
      ASSERT_GT(CountPixels(picture, OnCanvas(*first, canvas), canvas, IsWhite), 50) << "drawn";
    }
    c.openLater(*game);
    RunFrames(*game, 30);
    const Picture picture = game->DrawAndRead();
    const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
    EXPECT_EQ(CountPixels(picture, OnCanvas(*first, canvas), canvas, IsWhite), 0);
  }
}

// The level-complete screen shows the player's fighter on show beside its
// panels: the window looks through the level-complete camera, and the hero's
// chest is drawn where that camera sees it, in front of what lies behind.
TEST(PanelLooks, TheLevelCompleteScreenShowsTheHero) {
  auto game = StartInALevel();
  ASSERT_TRUE(game->ready());
  game->level()->LevelCompLeted();
  RunFrames(*game, 60);
  GameObject* hero = game->level()->heroEndGame.Get();
  ASSERT_NE(hero, nullptr);
  const Camera* camera = Camera::Main(game->world());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->gameObject().name, "CameraEndGame");

  const vec3 chest = hero->transform().position() + vec3(0, 1.2f, 0);
  Pixel shown, behind;
  ASSERT_TRUE(PixelOf(*game, game->DrawAndRead(), chest, shown)) << "the hero is in sight";
  hero->SetActive(false);
  ASSERT_TRUE(PixelOf(*game, game->DrawAndRead(), chest, behind));
  const int change =
      std::abs(shown.r - behind.r) + std::abs(shown.g - behind.g) + std::abs(shown.b - behind.b);
  EXPECT_GT(change, 60) << "no panel covers the hero's chest";
}

}  // namespace
}  // namespace kf::test
