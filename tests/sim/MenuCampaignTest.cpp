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

  std::optional<std::string> Run(const MenuCampaignOptions& options) {
    return RunCampaignFromMenu(options, [this](const MenuLevelRun& run) { runs.push_back(run); });
  }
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
  options.fighterId = 0;
  options.firstLevel = options.lastLevel = 4;
  EXPECT_EQ(Run(options), "level 4 is not open yet (the menu offers 1 to 1)");
  EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace kf::test
