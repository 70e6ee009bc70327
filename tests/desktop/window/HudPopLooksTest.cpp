// The HUD's pops as a player sees them in the window: a combo count or a
// word such as "Knockdown!!" pops up where a blow lands and goes away soon
// after, instead of staying on the screen until the next one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "screens/HUDScript.h"
#include "screens/HintPointer.h"

namespace kf::test {
namespace {

void RunFrames(DesktopGame& game, int frames) {
  for (int i = 0; i < frames; ++i) game.Frame();
}

// The test paints the pop in a colour nothing else in the level has.
constexpr glm::vec4 kPopColour{1.0f, 0.0f, 1.0f, 1.0f};
bool IsPopColour(Pixel p) { return p.r > 200 && p.b > 200 && p.g < 60; }

TEST(HudPopLooks, APopIsSeenJustAfterItsTriggerAndGoneASecondLater) {
  struct Case {
    std::string name;
    std::function<void(HUDScript&)> fire;
    std::function<Text*(HUDScript&)> text;
    int framesToSee;  // after the game's call, when the pop is at its fullest
  };
  const std::vector<Case> cases = {
      {"a combo count of a blow towards +z", [](HUDScript& hud) { hud.HitTextEffect(1); },
       [](HUDScript& hud) { return hud._hitText[0].Get(); }, 12},
      {"a combo count of a blow the other way", [](HUDScript& hud) { hud.HitTextEffect(-1); },
       [](HUDScript& hud) { return hud._hitText[1].Get(); }, 12},
      // A word pops a fifth of a second after the game names it.
      {"a knockdown towards +z", [](HUDScript& hud) { hud.InfoTextEffect("Knockdown!!", 1); },
       [](HUDScript& hud) { return hud._infoText[0].Get(); }, 24},
      {"a defeat the other way", [](HUDScript& hud) { hud.InfoTextEffect("Defeated", -1); },
       [](HUDScript& hud) { return hud._infoText[1].Get(); }, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = StartWindowGame(false);
    ASSERT_TRUE(game->ready());
    RunPastTheFadeIn(*game);
    HintPointer::Hide();
    // Past the level's opening slow motion, so that frames count seconds.
    for (int frame = 0; frame < 600 && game->world().time().timeScale < 1; ++frame) game->Frame();
    HUDScript* hud = game->world().FindObjectOfType<HUDScript>();
    ASSERT_NE(hud, nullptr);
    c.fire(*hud);
    Text* text = c.text(*hud);
    ASSERT_NE(text, nullptr);
    ASSERT_FALSE(text->text.empty());
    text->color = kPopColour;

    RunFrames(*game, c.framesToSee);
    Picture picture = game->DrawAndRead();
    const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
    const CanvasRect rect = OnCanvas(text->transform(), canvas);
    EXPECT_GT(CountPixels(picture, rect, canvas, IsPopColour), 200) << "the pop is seen";

    RunFrames(*game, 60);
    picture = game->DrawAndRead();
    EXPECT_FALSE(text->text.empty()) << "the game keeps its text; the window hides it";
    EXPECT_EQ(CountPixels(picture, rect, canvas, IsPopColour), 0) << "a second later it is gone";
  }
}

}  // namespace
}  // namespace kf::test
