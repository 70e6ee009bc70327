// The menus' ads: the interstitial gates of the outcome panels, and the
// rewarded offers that pay out only when the video was watched, and never
// into a level scene that is gone.
#include <gtest/gtest.h>

#include "platform/ui/Widgets.h"
#include "screens/GameOverScript.h"
#include "screens/InLevelMenuFixture.h"
#include "screens/LevelCompletedScript.h"

namespace kf::test {
namespace {

using MenuAds = InLevelMenuFixture;

// Plays levels to a win or a loss with ads running and checks what the menus report, pay and
// allow. The table of gate cases goes through one parameterised test, which reads the reported
// interstitial opportunity and its reason. The rewarded tests press an offer, let the video
// finish, and then look at the level, its panel or the log. The order matters there: the reward
// may take effect only after the video ends, and only if the level that asked for it still exists.
struct GateCase {
  int level;
  int tutorialIndex;  // 0: not the tutorial
  bool won;
  std::pair<std::string, std::string> reported;  // placement, reason ("" unless a gate held it)
  const char* logged;                            // a line the gate logs, or null
};

class InterstitialGates : public InLevelMenuFixture,
                          public ::testing::WithParamInterface<GateCase> {};

TEST_P(InterstitialGates, HoldBackTheAdWithTheirReason) {
  const GateCase& gate = GetParam();
  StartAds();
  // A loss needs level 10 and a win needs level 2 before the ad manager is asked. The limits are
  // inclusive: a loss on level 10 passes, and one on level 3 is held back.
  tracking->inter_fail_min_level = 10;
  tracking->inter_start_level = 2;
  GamePlayManager& level = Load(gate.level, gate.tutorialIndex);
  // Drops what loading reported, so that the single opportunity counted below belongs to the
  // outcome.
  analytics.events.clear();
  LogCapture log;
  if (gate.won) {
    level.LevelCompLeted();
  } else {
    level.PlayerDie();
    // A loss reaches its panel only after the game-over delay, so time must pass; a win is checked
    // at once.
    Simulate(world, GamePlayManager::kGameOverDelay + 0.1f);
  }
  const auto reported = InterOpportunities();
  // Stops the test here if the list is empty, because the checks below index its first entry.
  ASSERT_EQ(reported.size(), 1u);
  // An empty reason means that no gate held the ad. The ad manager may still refuse for reasons of
  // its own, so only the two gate reasons are ruled out.
  if (gate.reported.second.empty()) {
    EXPECT_EQ(reported[0].first, gate.reported.first);
    EXPECT_NE(reported[0].second, "level_gate")
        << "asked of the ad manager, which has its own rules";
    EXPECT_NE(reported[0].second, "tutorial_gate");
  } else {
    EXPECT_EQ(reported[0], gate.reported);
  }
  if (gate.logged) {
    EXPECT_TRUE(log.Contains(gate.logged)) << gate.logged;
  }
}

// The tutorial cases use level 1, which is also below both limits, yet expect "tutorial_gate": the
// tutorial is tested before the level.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialGates,
    ::testing::Values(GateCase{3,
                               0,
                               false,
                               {"level_fail", "level_gate"},
                               "[GamePlayMenu] Skip inter on fail: level 3 < 10"},
                      GateCase{10, 0, false, {"level_fail", ""}, nullptr},
                      GateCase{1, 2, false, {"level_fail", "tutorial_gate"}, nullptr},
                      GateCase{1, 0, true, {"level_complete", "level_gate"}, nullptr},
                      GateCase{2, 0, true, {"level_complete", ""}, nullptr},
                      GateCase{1, 3, true, {"level_complete", "tutorial_gate"}, nullptr}));

TEST_F(MenuAds, TheReviveVideoRevivesOnlyWhenWatchedToTheEnd) {
  StartAds();
  GamePlayManager& level = Load(1);
  Die();
  ASSERT_TRUE(Press("WatchVideoToRevive"));
  EXPECT_EQ(mediation.Count("show", AdFormat::Rewarded), 1);
  Step(30);
  EXPECT_TRUE(level.gameOverShown) << "no reward yet, no revive";
  WatchToTheEnd();
  EXPECT_FALSE(level.gameOverShown);
  EXPECT_TRUE(level._secondChanceUsed);
  EXPECT_TRUE(Shown(GamePlayMenu::kPlay));
}

TEST_F(MenuAds, TheDoubleVideoPaysTheRewardOnceAndGreysItsButton) {
  StartAds();
  GamePlayManager& level = Load(4);
  level._collectedOranges = 30;
  level.LevelCompLeted();
  // Read after the win, so the difference below is the video's payment alone: 30 more in the
  // total, while the panel shows 30 + 30 as "+60".
  const int before = level._totalOranges;
  ASSERT_TRUE(Press("WatchVideoToDoubleOrange"));
  WatchToTheEnd();
  EXPECT_EQ(level._totalOranges, before + 30);
  LevelCompletedScript& panel = *level._levelCompletedScript.Get();
  EXPECT_EQ(panel._videoBonusOrangesText->text, "30");
  EXPECT_EQ(panel._totalOrangesCountText->text, "+60");
  Button& offer = *panel._doubleOrangeBtn.Get();
  EXPECT_FLOAT_EQ(offer.GetComponent<CanvasGroup>()->alpha, 0.5f);
  EXPECT_FALSE(Press("WatchVideoToDoubleOrange")) << "used once, it cannot be pressed again";
}

TEST_F(MenuAds, ARewardArrivingAfterTheLevelSceneIsGoneDoesNothing) {
  StartAds();
  Load(1);
  Die();
  ASSERT_TRUE(Press("WatchVideoToRevive"));
  ASSERT_TRUE(Press("RestartLevel"));  // the player leaves while the video still plays
  Step(2);
  // Fetched again because the restart built a new level; the manager that asked for the video went
  // with the old scene.
  GamePlayManager& replay = Level();
  LogCapture log;
  WatchToTheEnd();
  EXPECT_TRUE(log.Contains("dropped — its owner is gone"));
  EXPECT_FALSE(replay._secondChanceUsed) << "the new attempt keeps its own second chance";
}

}  // namespace
}  // namespace kf::test
