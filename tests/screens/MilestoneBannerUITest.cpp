// The milestone banner and teaser on a small screen: a canvas with one text
// that names a font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GamePlayManager.h"
#include "level/HandPointer.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "screens/MilestoneBannerUI.h"
#include "support/Simulate.h"

namespace kf {
namespace {

// The banner and the teaser are each made by a static show call that finds a canvas, borrows a
// font from a text on it and puts a new object there. Banner() and Teaser() return the current
// message of each kind, or null when there is none. A new message takes the place of the old one
// of its kind; the banner also ends by itself after four seconds, while the teaser stays. Timing
// tests step the world by hand, and one shared log collects the lines from each world a test
// makes.
class MilestoneBannerTest : public testing::Test {
 protected:
  MilestoneBannerTest() {
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& title = world.CreateObject("Title", &canvas.transform());
    title.AddComponent<Text>().font = "fonts/Street";
    title.SetActive(false);  // an inactive text lends its font as well
  }

  // Objects already marked for destruction can still be in the world's list, so they are left out;
  // otherwise a message just replaced would be counted beside its successor.
  std::vector<GameObject*> Named(std::string_view name) {
    std::vector<GameObject*> found;
    for (const auto& object : world.objects())
      if (object->name == name && !object->IsBeingDestroyed()) found.push_back(object.get());
    return found;
  }
  // The text sits on the same object as the script. The pointer must not be null, so tests assert
  // that first where it could be.
  static const Text& TextOf(const MilestoneBannerUI* message) {
    return *message->GetComponent<Text>();
  }

  LogCapture log;
  World world;
  GameObject& canvas = world.CreateObject("Canvas");
};

TEST_F(MilestoneBannerTest, TheUnlockBannerNamesTheFighterInCapitalsOverTheScreenCentre) {
  MilestoneBannerUI::ShowUnlockBanner(world, "Rex");
  const MilestoneBannerUI* banner = MilestoneBannerUI::Banner();
  ASSERT_NE(banner, nullptr);
  const GameObject& object = banner->gameObject();
  EXPECT_EQ(object.name, "MilestoneUnlockBanner");
  // Only the displayed name is put in capitals; the log line checked at the end keeps "Rex" as it
  // was passed.
  EXPECT_EQ(TextOf(banner).text,
            "NEW CHARACTER UNLOCKED!\n<size=72><color=#FFD84A>REX</color></size>");
  EXPECT_EQ(TextOf(banner).fontSize, 44);
  EXPECT_EQ(TextOf(banner).font, "fonts/Street");
  EXPECT_EQ(TextOf(banner).alignment, TextAlignment::MiddleCenter);
  EXPECT_FALSE(TextOf(banner).raycastTarget);
  const RectTransform& rect = *object.GetComponent<RectTransform>();
  // With the anchor at (0.5, 0.5) this position counts from the middle of the canvas, so the
  // banner sits 350 units above it.
  EXPECT_EQ(rect.anchoredPosition, vec2(0, 350));
  EXPECT_EQ(rect.sizeDelta, vec2(1000, 180));
  EXPECT_EQ(rect.anchorMin, vec2(0.5f));
  EXPECT_EQ(object.transform().parent(), &canvas.transform());
  EXPECT_EQ(object.transform().GetSiblingIndex(), canvas.transform().childCount() - 1);
  const Outline* outline = object.GetComponent<Outline>();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->effectColor, vec4(0, 0, 0, 0.9f));
  EXPECT_EQ(outline->effectDistance, vec2(2, -2));
  EXPECT_TRUE(log.Contains("[MilestoneBannerUI] Unlock banner shown: Rex"));
}

TEST_F(MilestoneBannerTest, TheTeaserCountsTheLevelsLeftAndKeepsTheNameAsWritten) {
  struct Case {
    int levels;
    const char* name;
    const char* text;
    const char* line;
  };
  for (const Case c : {
           Case{1, "Rex", "1 more level to unlock <color=#FFD84A>Rex</color>",
                "[MilestoneBannerUI] Teaser shown: 1 level(s) → Rex"},
           Case{3, "Rex", "3 more levels to unlock <color=#FFD84A>Rex</color>",
                "[MilestoneBannerUI] Teaser shown: 3 level(s) → Rex"},
           Case{2, "", "2 more levels to unlock <color=#FFD84A>?\?\?</color>",
                "[MilestoneBannerUI] Teaser shown: 2 level(s) → ???"},
       }) {
    MilestoneBannerUI::ShowTeaser(world, c.levels, c.name);
    const MilestoneBannerUI* teaser = MilestoneBannerUI::Teaser();
    ASSERT_NE(teaser, nullptr) << c.levels;
    EXPECT_EQ(teaser->gameObject().name, "MilestoneTeaser");
    EXPECT_EQ(TextOf(teaser).text, c.text);
    EXPECT_EQ(TextOf(teaser).fontSize, 30);
    EXPECT_EQ(teaser->GetComponent<RectTransform>()->anchoredPosition, vec2(-600, -500));
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
    // The frame lets the removal of the previous teaser finish before the count.
    test::Frames(world, 1);
    EXPECT_EQ(Named("MilestoneTeaser").size(), 1u) << "a new teaser replaces the old";
  }
}

TEST_F(MilestoneBannerTest, AnEmptyNameShowsQuestionMarksOnTheBanner) {
  MilestoneBannerUI::ShowUnlockBanner(world, "");
  ASSERT_NE(MilestoneBannerUI::Banner(), nullptr);
  EXPECT_EQ(TextOf(MilestoneBannerUI::Banner()).text,
            "NEW CHARACTER UNLOCKED!\n<size=72><color=#FFD84A>?\?\?</color></size>");
}

TEST_F(MilestoneBannerTest, NoLevelsLeftShowsNoTeaser) {
  // Zero and negative counts are both refused with an error that carries the number, and no object
  // is left behind.
  for (int levels : {0, -2}) {
    MilestoneBannerUI::ShowTeaser(world, levels, "Rex");
    EXPECT_EQ(MilestoneBannerUI::Teaser(), nullptr);
    EXPECT_TRUE(log.ContainsError(
        "[MilestoneBannerUI] ShowTeaser: levelsRemaining = " + std::to_string(levels) + " — skip"));
  }
  EXPECT_TRUE(Named("MilestoneTeaser").empty());
}

TEST_F(MilestoneBannerTest, PopsInOverAQuarterSecondAndGoesAfterFourSecondsWhilePaused) {
  // At time scale 0 game time stands still, so the pop-in and the four-second life have to run on
  // unscaled time.
  world.time().timeScale = 0;
  MilestoneBannerUI::ShowUnlockBanner(world, "Rex");
  MilestoneBannerUI::ShowTeaser(world, 2, "Mia");
  GameObject& banner = MilestoneBannerUI::Banner()->gameObject();
  // The banner is made at zero width and height, before any frame has run, so it cannot flash up
  // at full size first.
  EXPECT_EQ(banner.transform().localScale(), vec3(0, 0, 1));
  // Here q = 0.125 / 0.25 = 0.5, and 3 × 0.25 − 2 × 0.125 = 0.5. The next step reaches q = 1,
  // where the curve gives 3 − 2 = 1.
  test::Frames(world, 1, 0.125f);  // half way: 3q² − 2q³ of 0.5
  EXPECT_NEAR(banner.transform().localScale().x, 0.5f, 1e-4);
  EXPECT_EQ(banner.transform().localScale().z, 1);
  test::Frames(world, 1, 0.125f);
  EXPECT_EQ(banner.transform().localScale(), vec3(1));
  // The two frames above took 0.25 s, so this ends at 3.95 s; the 0.1 s that follows passes the
  // limit at about 4.05 s.
  test::Simulate(world, 3.7f);
  EXPECT_NE(MilestoneBannerUI::Banner(), nullptr) << "3.95 s in";
  test::Simulate(world, 0.1f);
  EXPECT_EQ(MilestoneBannerUI::Banner(), nullptr);
  EXPECT_TRUE(Named("MilestoneUnlockBanner").empty());
  test::Simulate(world, 10);
  EXPECT_NE(MilestoneBannerUI::Teaser(), nullptr) << "the teaser stays";
}

TEST_F(MilestoneBannerTest, ASecondBannerWithinItsLifeReplacesTheFirstAndLivesItsOwn) {
  MilestoneBannerUI::ShowUnlockBanner(world, "Rex");
  test::Simulate(world, 3);
  MilestoneBannerUI::ShowUnlockBanner(world, "Mia");
  test::Frames(world, 1);
  const std::vector<GameObject*> shown = Named("MilestoneUnlockBanner");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->GetComponent<Text>()->text.find("MIA") != std::string::npos, true);
  // This is about 6.5 s after the first banner, well past its four seconds, but only 3.5 s after
  // the second. The end of the first one's life must not take the second with it.
  test::Simulate(world, 3.5f);
  EXPECT_NE(MilestoneBannerUI::Banner(), nullptr) << "four seconds from the second";
}

TEST_F(MilestoneBannerTest, GoesOnTheLevelsOwnScreenAndNeedsOne) {
  // A second screen made first: the level's screen is the one holding its go-on hand.
  World scene;
  // Made first, so a search that simply took the first canvas would pick this one and fail the
  // parent check below.
  GameObject& other = scene.CreateObject("Popups");
  other.AddComponent<Canvas>();
  GameObject& levelScreen = scene.CreateObject("LevelCanvas");
  levelScreen.AddComponent<Canvas>();
  GameObject& panel = scene.CreateObject("Panel", &levelScreen.transform());
  panel.AddComponent<Canvas>();  // a nested screen: its top-most root is meant
  GameObject& hand = scene.CreateObject("HandPointer", &panel.transform());
  GamePlayManager& level = scene.CreateObject("GameManager").AddComponent<GamePlayManager>();
  // This link leads to the right screen: from the level manager to its hand, then up through the
  // panel to the top-most canvas.
  level._handPointer = &hand.AddComponent<HandPointer>();
  MilestoneBannerUI::ShowTeaser(scene, 4, "Rex");
  ASSERT_NE(MilestoneBannerUI::Teaser(), nullptr);
  EXPECT_EQ(MilestoneBannerUI::Teaser()->transform().parent(), &levelScreen.transform());
  EXPECT_TRUE(log.ContainsError(
      "[MilestoneBannerUI] No Text found in Canvas to borrow a font from — using the built-in "
      "font"));
  // There is no text in this scene to borrow from, so the font name stays empty and the message is
  // still shown.
  EXPECT_EQ(TextOf(MilestoneBannerUI::Teaser()).font, "");

  // Without any canvas there is nothing to attach to, so the call logs an error and makes no
  // banner.
  World bare;
  bare.CreateObject("Nothing");
  MilestoneBannerUI::ShowUnlockBanner(bare, "Rex");
  EXPECT_EQ(MilestoneBannerUI::Banner(), nullptr);
  EXPECT_TRUE(log.ContainsError(
      "[MilestoneBannerUI] No Canvas found in scene — MilestoneUnlockBanner skipped"));
}

}  // namespace
}  // namespace kf
