// Levels played one after another through the main menu's buttons, with the
// oranges spent on upgrades between them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "progression/CharacterMilestones.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/StoredKeys.h"
#include "sim/MenuCampaign.h"

namespace kf::test {
namespace {

// Globals and milestones outlive a test, so they are reset when it ends, and milestones at its
// start too, in case an earlier test outside this fixture left some unlocked.
class MenuCampaign : public testing::Test {
 protected:
  MenuCampaign() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
    CharacterMilestones::Reset();
  }
  ~MenuCampaign() override {
    GlobalVariables::Reset();
    CharacterMilestones::Reset();
  }

  // Gives back nullopt when the campaign ran through, otherwise the text of what stopped it. Each
  // level reported by the callback is appended to runs, which is not cleared here, so after
  // several calls in one test it holds the levels of them all.
  std::optional<std::string> Run(const MenuCampaignOptions& options) {
    return RunCampaignFromMenu(options, [this](const MenuLevelRun& run) { runs.push_back(run); });
  }
  // Adds up the four stored upgrade counts under index 0; a key not yet written counts as 0, so
  // fresh stores give 0. It reads the save itself and so checks the campaign's own report
  // independently.
  static int UpgradeCount() {
    int total = 0;
    for (std::string_view field : {".ChHUC", ".ChPPUC", ".ChKPUC", ".ChWTUC"})
      total += DataFunctions::GetIntData(StoredKeys::UpgradeCount(0, field), 0);
    return total;
  }

  LogCapture log;
  std::vector<MenuLevelRun> runs;
};

TEST_F(MenuCampaign, TheMenuPlaysLevelsInTurnSpendsOrangesOnUpgradesAndHandsOverTheMilestone) {
  EXPECT_TRUE(SkipTutorialForLevels());  // a fresh save goes past the tutorial
  MenuCampaignOptions options;
  options.play.difficulty = 0;
  options.play.skill = "expert";
  options.firstLevel = 1;
  options.lastLevel = 5;
  options.buyUpgrades = true;
  // Both asserts must hold before going on, since runs[0] is read below.
  ASSERT_EQ(Run(options), std::nullopt);
  ASSERT_EQ(runs.size(), 5u);
  int bought = 0, spent = 0;
  for (const MenuLevelRun& played : runs) {
    EXPECT_EQ(played.run.result, "win") << "level " << played.level;
    bought += played.upgradesBought;
    spent += played.orangesSpent;
  }
  EXPECT_EQ(runs[0].upgradesBought, 0);  // nothing to spend before the first level
  EXPECT_GT(bought, 0);
  EXPECT_EQ(UpgradeCount(), bought);
  // Everything picked up is either spent or still in the balance.
  int collected = 0;
  for (const MenuLevelRun& played : runs) collected += played.run.orangesCollected;
  // The stores began empty, so the balance holds nothing but these levels' oranges less what the
  // menu took for upgrades.
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count, 0), collected - spent);
  EXPECT_EQ(DataFunctions::GetOpenedLevel(0), 6);
  EXPECT_TRUE(CharacterMilestones::IsUnlocked(1));  // won level 5
  EXPECT_FALSE(CharacterMilestones::IsUnlocked(2));
  EXPECT_EQ(GlobalVariables::_player, "fighters/Lumberjack");
}

TEST_F(MenuCampaign, AFighterNotOwnedOrALevelNotOpenStopsTheCampaignWithWhatWasWrong) {
  SkipTutorialForLevels();
  MenuCampaignOptions options;
  options.fighterId = 8;
  EXPECT_EQ(Run(options), "fighter 8 is not owned yet");
  options.fighterId = 3;
  EXPECT_EQ(Run(options), "fighter 3 is not in the menu's roster");
  // The options are reused, so the fighter goes back to 0 to leave the closed level as the one
  // thing wrong.
  options.fighterId = 0;
  options.firstLevel = options.lastLevel = 4;
  EXPECT_EQ(Run(options), "level 4 is not open yet (the menu offers 1 to 1)");
  EXPECT_TRUE(runs.empty());
}

// Upgrades bought in the menu before the level is found closed are in the
// save, and no level's report will tell them: the stop does.
TEST_F(MenuCampaign, ACampaignStoppedAtAClosedLevelTellsTheUpgradesItBoughtFirst) {
  struct Case {
    bool buyUpgrades;
    int balance;
  };
  const std::string closed = "level 4 is not open yet (the menu offers 1 to 1)";
  // Oranges without buying, buying without oranges, then both: only the last may change the save.
  for (const Case& c : {Case{false, 1000}, Case{true, 0}, Case{true, 1000}}) {
    DataFunctions::UseInMemoryStores();
    SkipTutorialForLevels();
    DataFunctions::SaveData(Config::PP_Orange_Count, c.balance);
    MenuCampaignOptions options;
    options.firstLevel = options.lastLevel = 4;
    options.buyUpgrades = c.buyUpgrades;
    const auto problem = Run(options);
    const int bought = UpgradeCount();
    // No level is played, so nothing adds oranges and the drop in the balance is the price paid:
    // 1000 with 400 left would mean 600 spent.
    const int spent = c.balance - DataFunctions::GetIntData(Config::PP_Orange_Count, 0);
    EXPECT_EQ(bought > 0, c.buyUpgrades && c.balance > 0) << c.balance;
    // The expected text is built from the counts measured in the save, so a change of upgrade
    // prices does not break the test.
    EXPECT_EQ(problem, bought == 0 ? closed
                                   : closed + ", after " + std::to_string(bought) +
                                         " upgrades bought in the menu for " +
                                         std::to_string(spent) + " oranges");
  }
  EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace kf::test
