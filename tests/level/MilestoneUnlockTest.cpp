// The milestone after a win: the banner of the fighter the level rewards, or
// the teaser of the next one still to earn.
#include <gtest/gtest.h>

#include "level/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "progression/CharacterMilestones.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/StoredKeys.h"
#include "screens/MilestoneBannerUI.h"
#include "services/TrackingFixture.h"

namespace kf::test {
namespace {

// Runs the step after a win on a GamePlayManager and reads the result from the banner or teaser
// text, the unlock state, the analytics events and the log. Win() stores the next opened level,
// sets the current level and only then calls TryMilestoneUnlock. GlobalVariables and
// CharacterMilestones are static state that outlives a test, so they are reset before and after
// each one.
class MilestoneUnlock : public TrackingFixture {
 protected:
  void SetUp() override {
    TrackingFixture::SetUp();
    GlobalVariables::Reset();
    CharacterMilestones::Reset();
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    Launch();
  }
  void TearDown() override {
    GlobalVariables::Reset();
    CharacterMilestones::Reset();
    TrackingFixture::TearDown();
  }
  // The win of `level` on `difficulty`: the panel has already opened the next level.
  void Win(int level, int difficulty = 1) {
    // Winning level 5 stores 6 as the opened level, under the same difficulty the win is played
    // on.
    DataFunctions::SaveData(StoredKeys::OpenedLevel(difficulty), level + 1);
    manager_->_currentLevel = level;
    manager_->TryMilestoneUnlock();
  }
  static std::string Shown(const MilestoneBannerUI* message) {
    return message ? message->GetComponent<Text>()->text : "<none>";
  }

  // The world must stay declared before the canvas and the manager: members are initialised in
  // declaration order, and both are created from it.
  World world;
  GameObject& canvas = world.CreateObject("Canvas");
  GamePlayManager* manager_ = &world.CreateObject("GameManager").AddComponent<GamePlayManager>();
};

TEST_F(MilestoneUnlock, WinningAMilestoneLevelUnlocksItsFighterShowsTheBannerAndReportsIt) {
  LogCapture log;
  Win(5);
  EXPECT_TRUE(CharacterMilestones::IsUnlocked(1));
  EXPECT_EQ(Shown(MilestoneBannerUI::Banner()),
            "NEW CHARACTER UNLOCKED!\n<size=72><color=#FFD84A>COLLEGE GUY</color></size>");
  EXPECT_TRUE(log.Contains(
      "[GamePlayManager] Milestone: unlocked character College Guy (id 1) at level 5"));
  const auto unlocks = analytics.Named("milestone_unlock");
  // The assertion stops the test here when the event is missing, because the next lines index the
  // first element.
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0]->Param("source"), "win");
  EXPECT_EQ(unlocks[0]->Param("level_id"), "5");
  EXPECT_EQ(analytics.Named("character_unlock").size(), 1u);
}

TEST_F(MilestoneUnlock, OtherwiseTheTeaserCountsTheLevelsToTheNextFighterStillToEarn) {
  struct Case {
    int won;
    std::vector<int> owned;
    std::string_view teaser;
  };
  // The number is the distance to the nearest fighter not yet owned. With id 1 owned, a win at
  // level 5 looks ahead to level 10 and shows 5; at level 12 the next is level 20, so 8. A
  // distance of one takes the singular "level".
  const Case cases[] = {
      {4, {}, "1 more level to unlock <color=#FFD84A>College Guy</color>"},
      {5, {1}, "5 more levels to unlock <color=#FFD84A>Agent S</color>"},  // on "Hard", owned
      {12, {1, 2}, "8 more levels to unlock <color=#FFD84A>Agent J</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    // The rows share one fixture, so unlocks add up: id 1 is still owned when the third row runs.
    for (int id : c.owned) CharacterMilestones::Unlock(id);
    Win(c.won, 2);
    EXPECT_EQ(Shown(MilestoneBannerUI::Teaser()), c.teaser);
    EXPECT_EQ(MilestoneBannerUI::Banner(), nullptr);
    EXPECT_TRUE(analytics.Named("milestone_unlock").empty());
  }
}

TEST_F(MilestoneUnlock, NoMilestonesNoTutorialAndNothingLeftToEarnShowNothing) {
  // Level 5 earns a fighter in normal play, so only the tutorial flag can hold the unlock back
  // here.
  GlobalVariables::_tutorial = true;
  Win(5);
  EXPECT_FALSE(CharacterMilestones::IsUnlocked(1));
  GlobalVariables::_tutorial = false;
  // `manager` comes from the tracking fixture and carries the settings; `manager_` is the
  // GamePlayManager that Win() drives.
  manager->character_milestones = "";
  Win(5);
  EXPECT_FALSE(CharacterMilestones::IsUnlocked(1));
  // With a single entry, nothing is left to earn once level 3 is won, so the win at level 7 has no
  // fighter to count towards.
  manager->character_milestones = "3:1";
  Win(3);
  Win(7);
  EXPECT_EQ(MilestoneBannerUI::Teaser(), nullptr);
}

}  // namespace
}  // namespace kf::test
