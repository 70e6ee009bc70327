// The tutorial from a fresh save, through the level-complete panel's buttons
// and the real scene changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "sim/TutorialRun.h"

namespace kf::test {
namespace {

// Starts each test on in-memory stores, which is the fresh save the tutorial needs, and clears the
// globals a run leaves behind, such as _tutorial.
class TutorialRun : public testing::Test {
 protected:
  TutorialRun() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
  }
  ~TutorialRun() override { GlobalVariables::Reset(); }

  LogCapture log;
};

TEST_F(TutorialRun, PlaysTheThreeTutorialLevelsBuyingTheForcedUpgradesThenLevelOne) {
  const TutorialRunResult run = RunTutorial({});
  // An error ends the test here with its text, before the missing steps cause failures that say
  // less.
  ASSERT_EQ(run.error, "");
  std::vector<std::string> played;
  // Name and result are joined so that one comparison checks the order, the number and the outcome
  // of the levels.
  for (const TutorialStep& step : run.steps) played.push_back(step.name + " " + step.result);
  EXPECT_EQ(played, (std::vector<std::string>{"tutorial1 win", "tutorial2 win", "tutorial3 win",
                                              "level1 win"}));
  EXPECT_EQ(run.tutorialIndex, 4);
  EXPECT_FALSE(GlobalVariables::_tutorial);
  ASSERT_EQ(run.steps.size(), 4u);
  EXPECT_EQ(run.steps[0].forced, "PunchPower");
  EXPECT_EQ(run.steps[1].forced, "WeaponTecnique");
  EXPECT_EQ(run.steps[2].forced, "");
  // Only the first two steps force an upgrade; while it is unbought the next button must stay
  // locked, and it must have a real price.
  for (int i : {0, 1}) {
    EXPECT_TRUE(run.steps[i].nextLockedWhileForced) << run.steps[i].name;
    EXPECT_GT(run.steps[i].forcedPrice, 0) << run.steps[i].name;
  }
  EXPECT_TRUE(run.punchForceDone && run.ultForceDone);
  EXPECT_EQ(DataFunctions::GetOpenedLevel(1), 2) << "level 1 won on Normal";
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(TutorialRun, ASaveThatFinishedTheTutorialIsRefused) {
  // 4 is the index the full run above ends with, so this save looks like a finished one.
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 4);
  const TutorialRunResult run = RunTutorial({});
  EXPECT_EQ(run.error,
            "this save has finished the tutorial (TutorialInd 4): play it from a fresh data "
            "directory");
  // The refusal comes before any level is played.
  EXPECT_TRUE(run.steps.empty());
}

}  // namespace
}  // namespace kf::test
