// The HUD's pops as a player sees them in the window: a combo count or a
// word such as "Knockdown!!" pops up where a blow lands, tilted as the game
// tilts it, and goes away soon after, instead of staying on the screen until
// the next one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "screens/HUDScript.h"
#include "screens/HintPointer.h"

namespace kf::test {
namespace {

// The test paints the pop in a colour nothing else in the level has.
constexpr glm::vec4 kPopColour{1.0f, 0.0f, 1.0f, 1.0f};
bool IsPopColour(Pixel p) { return p.r > 200 && p.b > 200 && p.g < 60; }

// The level's HUD once the level has faded in and its opening slow motion is
// over, so that frames count seconds; null when the level did not start.
HUDScript* HudInPlay(DesktopGame& game) {
  if (!game.ready()) return nullptr;
  RunPastTheFadeIn(game);
  HintPointer::Hide();
  for (int frame = 0; frame < 600 && game.world().time().timeScale < 1; ++frame) game.Frame();
  return game.world().FindObjectOfType<HUDScript>();
}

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
    HUDScript* hud = HudInPlay(*game);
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

// The slant of the pop-coloured pixels in a canvas rectangle, in degrees
// counter-clockwise: the line that fits them best, as a reader sees a tilted word.
float SlantOfPopPixels(const Picture& picture, const CanvasRect& rect, const CanvasScale& canvas) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  const vec2 from = glm::max(rect.min * canvas.pixelsPerUnit, vec2(0.0f));
  const vec2 to =
      glm::min((rect.min + rect.size) * canvas.pixelsPerUnit, vec2(picture.width, picture.height));
  for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x)
    for (int y = static_cast<int>(from.y); y < static_cast<int>(to.y); ++y) {
      if (!IsPopColour(picture.At(x, picture.height - 1 - y))) continue;
      n += 1, sx += x, sy += y, sxx += double(x) * x, sxy += double(x) * y;
    }
  if (n < 2) return NAN;
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return static_cast<float>(glm::degrees(std::atan(slope)));
}

TEST(HudPopLooks, APopIsDrawnTiltedAsTheGameTiltsIt) {
  struct Case {
    std::string name;
    std::function<void(HUDScript&)> fire;
    std::function<Text*(HUDScript&)> text;
    float tilt;       // degrees, within the HUD's [-20, 19]
    int framesToSee;  // after the game's call, when the pop is at its fullest
  };
  const auto hit = [](HUDScript& hud) { hud.HitTextEffect(1); };
  const auto hitText = [](HUDScript& hud) { return hud._hitText[0].Get(); };
  const auto knockdown = [](HUDScript& hud) { hud.InfoTextEffect("Knockdown!!", -1); };
  const auto infoText = [](HUDScript& hud) { return hud._infoText[1].Get(); };
  const std::vector<Case> cases = {
      {"a combo count tilted up", hit, hitText, 19, 12},
      {"a combo count tilted down", hit, hitText, -20, 12},
      {"a knockdown tilted up", knockdown, infoText, 15, 24},
      {"a knockdown tilted down", knockdown, infoText, -12, 24},
      {"a knockdown level", knockdown, infoText, 0, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = StartWindowGame(false);
    HUDScript* hud = HudInPlay(*game);
    ASSERT_NE(hud, nullptr);
    c.fire(*hud);
    Text* text = c.text(*hud);
    ASSERT_NE(text, nullptr);
    text->color = kPopColour;
    text->transform().SetLocalEulerAngles(vec3(0, 0, c.tilt));

    RunFrames(*game, c.framesToSee);
    const Picture picture = game->DrawAndRead();
    const CanvasScale canvas = ScaleCanvas(picture.width, picture.height);
    CanvasRect around = OnCanvas(text->transform(), canvas);
    // Room for the ends of a word tilted by 20 degrees.
    around.min.y -= around.size.x / 2;
    around.size.y += around.size.x;
    EXPECT_NEAR(SlantOfPopPixels(picture, around, canvas), c.tilt, 4.0f);
  }
}

}  // namespace
}  // namespace kf::test
