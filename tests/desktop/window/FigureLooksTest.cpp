// The fighters as a player sees them in the window: the hero on show, facing
// the camera of the menu or of the level-complete screen, has a head with
// hair above a face with eyes, lit as a fighter in the street is, and not a
// plain block seen from behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "fighters/FighterColours.h"
#include "fighters/PlayerControl.h"
#include "menu/MenuScene.h"
#include "progression/Config.h"

namespace kf::test {
namespace {

// The test paints the hero in colours nothing else on show has.
constexpr glm::vec4 kSkin{0.0f, 0.0f, 1.0f, 1.0f};
constexpr glm::vec4 kHair{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kClothes{1.0f, 0.0f, 0.0f, 1.0f};
bool IsSkin(Pixel p) { return p.b > 60 && p.r < 40 && p.g < 40; }
bool IsHair(Pixel p) { return p.g > 60 && p.r < 40 && p.b < 40; }
bool IsEye(Pixel p) { return p.r < 30 && p.g < 30 && p.b < 30; }

GameObject* TheMenusHero(DesktopGame& game) {
  for (PlayerControl* fighter : game.world().FindObjectsOfType<PlayerControl>())
    if (fighter->gameObject().activeInHierarchy()) return &fighter->gameObject();
  return nullptr;
}

std::unique_ptr<DesktopGame> AtTheLevelComplete() {
  auto game = std::make_unique<DesktopGame>(WindowTestOptions());
  RunFrames(*game, 90);
  game->level()->LevelCompLeted();
  RunFrames(*game, 60);
  return game;
}

// What the window shows of the hero's head: the pixels from its chin to above
// its crown, as wide as they are high.
struct HeadLook {
  int area = 0;
  int skin = 0, hair = 0, eyes = 0;
  int hairTop = -1, skinTop = -1;  // the highest row of each, from the bottom
  float faceLight = 0;             // the mean blue of the face
  float sky = 0;                   // the mean blue just above the crown
};

// False when the head is out of sight.
bool LookAtHead(const DesktopGame& game, const Picture& picture, const GameObject& hero,
                HeadLook& look) {
  const Camera* camera = Camera::Main(const_cast<DesktopGame&>(game).world());
  if (!camera) return false;
  auto pixel = [&](vec3 at) {
    const vec3 screen = camera->WorldToScreenPoint(at);
    return vec2(screen.x / camera->pixelWidth * picture.width,
                screen.y / camera->pixelHeight * picture.height);
  };
  const vec3 feet = hero.transform().position();
  const vec2 chin = pixel(feet + vec3(0, 1.52f, 0));
  const vec2 crown = pixel(feet + vec3(0, 1.92f, 0));
  const int size = static_cast<int>(crown.y - chin.y);
  const int left = static_cast<int>(chin.x) - size / 2;
  const int bottom = static_cast<int>(chin.y);
  const int skyTop = bottom + size + 8;
  if (size < 10 || left < 0 || bottom < 0 || left + size >= picture.width ||
      skyTop >= picture.height)
    return false;
  auto at = [&](int x, int y) { return picture.At(x, picture.height - 1 - y); };
  look.area = size * size;
  int faceLight = 0;
  for (int y = bottom; y < bottom + size; ++y)
    for (int x = left; x < left + size; ++x) {
      const Pixel p = at(x, y);
      if (IsSkin(p)) ++look.skin, faceLight += p.b, look.skinTop = std::max(look.skinTop, y);
      if (IsHair(p)) ++look.hair, look.hairTop = std::max(look.hairTop, y);
      look.eyes += IsEye(p);
    }
  look.faceLight = look.skin > 0 ? float(faceLight) / float(look.skin) : 0;
  int sky = 0;
  for (int y = bottom + size + 2; y < skyTop; ++y)
    for (int x = left; x < left + size; ++x) sky += at(x, y).b;
  look.sky = float(sky) / float(size * (skyTop - bottom - size - 2));
  return true;
}

TEST(FigureLooks, TheHeroOnShowHasHairAboveAFaceWithEyes) {
  struct Case {
    std::string name;
    std::function<std::unique_ptr<DesktopGame>()> start;
    std::function<GameObject*(DesktopGame&)> hero;
  };
  const std::vector<Case> cases = {
      {"the menu's showcase", StartAtTheMenu, TheMenusHero},
      {"the level-complete screen", AtTheLevelComplete,
       [](DesktopGame& game) { return game.level()->heroEndGame.Get(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = c.start();
    ASSERT_TRUE(game->ready());
    GameObject* hero = c.hero(*game);
    ASSERT_NE(hero, nullptr);
    FighterColours* colours = hero->GetComponent<FighterColours>();
    if (!colours) colours = &hero->AddComponent<FighterColours>();
    colours->skin = kSkin;
    colours->hair = kHair;
    colours->shirt = colours->trousers = kClothes;

    HeadLook head;
    ASSERT_TRUE(LookAtHead(*game, game->DrawAndRead(), *hero, head)) << "the head is in sight";
    EXPECT_GT(head.hair, head.area / 12) << "hair is seen from the front";
    EXPECT_GT(head.skin, head.area / 10) << "a face is seen";
    EXPECT_GE(head.hairTop, head.skinTop) << "the hair is on top";
    EXPECT_GT(head.eyes, 2) << "the face has eyes";
    // A face in its own shadow shows 0.45 of its colour and the sky 0.82 of
    // full blue, dimmed alike by a screen over them; in the street a face
    // turned to the camera catches the sun.
    EXPECT_GT(head.faceLight, 1.1f * 0.45f / 0.82f * head.sky)
        << "the face is lit, not in its own shadow";
  }
}

}  // namespace
}  // namespace kf::test
