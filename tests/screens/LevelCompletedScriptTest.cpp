// The level-complete panel: the double-the-oranges offer can be taken once,
// and finishing a level unlocks the next one for the chosen difficulty only,
// or moves the tutorial on, or tells the player more levels are coming.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/StoredKeys.h"
#include "screens/PanelFixture.h"

namespace kf::test {
namespace {

// The tests call the panel's two entry points directly: FillValues, which takes collected, bonus
// and total oranges, and CheckNextLevelExists, which takes the number of the finished level. The
// second also depends on the stored difficulty and the tutorial flag, so tests set those before
// calling it. Results are read from the panel's widgets and from the stored progress.
class LevelCompletedScriptTest : public PanelFixture {
 protected:
  LevelCompletedScriptTest() : panel(LevelCompletedPanel()) {}

  Button& DoubleButton() const { return *panel._doubleOrangeBtn.Get(); }
  float DoubleButtonOpacity() const {
    return DoubleButton().gameObject().GetComponent<CanvasGroup>()->alpha;
  }
  // Child indices start at 0, so 1 and 2 are the button's second and third children. Both need an
  // Animator, as nothing here checks for null.
  bool Pulses(int child) const {
    return DoubleButton()
        .transform()
        .GetChild(child)
        ->gameObject()
        .GetComponent<Animator>()
        ->enabled();
  }
  bool ShowsNextLevel() const { return panel.NextLevelBtn->activeSelf(); }
  bool ShowsComingSoon() const { return panel.CommingSoonText->activeSelf(); }

  LevelCompletedScript& panel;
};

TEST_F(LevelCompletedScriptTest, DoubleOfferIsOpenUntilTheBonusIsPaid) {
  // A bonus of 0 means the video reward is still unpaid, which keeps the offer open.
  panel.FillValues(46, 0, 46);
  EXPECT_TRUE(DoubleButton().interactable);
  EXPECT_FLOAT_EQ(DoubleButtonOpacity(), 1.0f);
  EXPECT_TRUE(Pulses(1));
  EXPECT_TRUE(Pulses(2));
  EXPECT_EQ(panel._collectedOrangesText->text, "46");
  EXPECT_EQ(panel._videoBonusOrangesText->text, "0");
  EXPECT_EQ(panel._totalOrangesCountText->text, "+46");
  EXPECT_EQ(panel._doubleYourOrangeText->text, "+46");

  int presses = 0;
  DoubleButton().AddListener("WatchVideoToDoubleOrange", [&] { ++presses; });
  // With 46 collected and 46 as bonus the total is 92. The nonzero bonus closes the offer, so
  // Click refuses and the listener added above does not run.
  panel.FillValues(46, 46, 92);
  EXPECT_FALSE(DoubleButton().Click()) << "the offer is taken once";
  EXPECT_EQ(presses, 0);
  EXPECT_FLOAT_EQ(DoubleButtonOpacity(), 0.5f);
  EXPECT_FALSE(Pulses(1));
  EXPECT_FALSE(Pulses(2));
  EXPECT_EQ(panel._videoBonusOrangesText->text, "46");
  EXPECT_EQ(panel._totalOrangesCountText->text, "+92");
}

TEST_F(LevelCompletedScriptTest, LastLevelShowsComingSoonOnEveryDifficulty) {
  for (int difficulty = 0; difficulty < 4; ++difficulty) {
    DataFunctions::SaveData(Config::PP_Diffuculty, difficulty);
    panel.CheckNextLevelExists(Config::CityTotalLevel);
    EXPECT_TRUE(ShowsComingSoon()) << Config::Diffuculties[difficulty];
    EXPECT_FALSE(ShowsNextLevel()) << Config::Diffuculties[difficulty];
    // The stored number goes one past the last level even though there is no such level to offer.
    EXPECT_EQ(DataFunctions::GetOpenedLevel(difficulty), Config::CityTotalLevel + 1);
  }
  // One level sooner the next level is offered again.
  panel.CheckNextLevelExists(Config::CityTotalLevel - 1);
  EXPECT_TRUE(ShowsNextLevel());
  EXPECT_FALSE(ShowsComingSoon());
}

TEST_F(LevelCompletedScriptTest, FinishingALevelOpensTheNextOnlyForTheChosenDifficulty) {
  struct Case {
    int openedBefore;
    int openedAfter;
  };
  // Finishing level 5 opens level 6, but progress is never lowered: 0 and 5 rise to 6, 6 stays,
  // and 9 stays 9.
  const Case cases[] = {{0, 6}, {5, 6}, {6, 6}, {9, 9}};
  const int hard = 2;
  for (const Case& c : cases) {
    // Wiping the store keeps one case's progress out of the next, and it also removes the
    // difficulty, which must then be saved again.
    DataFunctions::DeleteAll();
    DataFunctions::SaveData(Config::PP_Diffuculty, hard);
    DataFunctions::SaveData(StoredKeys::OpenedLevel(hard), c.openedBefore);
    panel.CheckNextLevelExists(5);
    EXPECT_EQ(DataFunctions::GetOpenedLevel(hard), c.openedAfter)
        << "opened before: " << c.openedBefore;
    EXPECT_TRUE(ShowsNextLevel());
    EXPECT_FALSE(ShowsComingSoon());
    // Looking for the key itself, not its value, proves that nothing was written for the other
    // difficulties.
    for (int other : {0, 1, 3})
      EXPECT_FALSE(DataFunctions::HasData(StoredKeys::OpenedLevel(other)));
  }
}

TEST_F(LevelCompletedScriptTest, TutorialMovesTheTutorialOnAndOpensNoLevel) {
  GlobalVariables::_tutorial = true;
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 2);
  // The stored index decides the result, not the argument: 2 becomes 3, whereas counting on from
  // level 1 would give 2.
  panel.CheckNextLevelExists(1);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Tutorial_Index, 0), 3);
  EXPECT_TRUE(ShowsNextLevel());
  EXPECT_FALSE(ShowsComingSoon());
  for (int difficulty = 0; difficulty < 4; ++difficulty)
    EXPECT_FALSE(DataFunctions::HasData(StoredKeys::OpenedLevel(difficulty)));
}

TEST_F(LevelCompletedScriptTest, LevelNumberOutsideTheGameOpensNothing) {
  for (int level : {0, -3}) {
    // A fresh capture for each number means each bad level must log its own error.
    LogCapture log;
    panel.CheckNextLevelExists(level);
    EXPECT_TRUE(
        log.ContainsError("[LevelCompletedScript] finished level " + std::to_string(level)));
    EXPECT_FALSE(DataFunctions::HasData(StoredKeys::OpenedLevel(0)));
    // The player still gets the next-level button, so a bad number does not leave the panel
    // without a way on.
    EXPECT_TRUE(ShowsNextLevel());
  }
}

}  // namespace
}  // namespace kf::test
