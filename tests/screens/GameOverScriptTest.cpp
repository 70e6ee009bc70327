// The game-over panel as the level fills it at game over: the taunt fits how
// far the player got, the numbers read as the player expects, and the revive
// offers show only while the level's second chance is unspent.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "screens/PanelFixture.h"

namespace kf::test {
namespace {

using GameOverScriptTest = PanelFixture;

bool Contains(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST_F(GameOverScriptTest, TauntComesFromTheListForHowFarThePlayerGot) {
  GameOverScript& panel = GameOverPanel();
  struct Case {
    float percent;
    bool early;
  };
  const Case cases[] = {{0.0f, true}, {15.0f, true}, {15.1f, false}, {100.0f, false}};
  for (const Case& c : cases) {
    const std::vector<std::string>& expected =
        c.early ? panel.GetupMessagesEarly : panel.GetupMessages;
    std::set<std::string> seen;
    for (int attempt = 0; attempt < 200; ++attempt) {
      panel.FillValues(c.percent, 3, 40, false, 25);
      const std::string& taunt = panel._getupMessageText->text;
      ASSERT_TRUE(Contains(expected, taunt)) << c.percent << " % drew \"" << taunt << "\"";
      seen.insert(taunt);
    }
    // Every taunt of the list turns up: the draw covers the whole list.
    EXPECT_EQ(seen.size(), expected.size()) << c.percent << " %";
  }
}

TEST_F(GameOverScriptTest, TauntListsAreTheFixedOnes) {
  const GameOverScript& panel = GameOverPanel();
  EXPECT_EQ(panel.GetupMessages,
            (std::vector<std::string>{
                "Stand Up And FIGHT!", "Giving Up That Easy?", "HEY! Gang Is Still There!",
                "Can't Reach To BOSS?", "Get Up! You Have More To Fight.",
                "Hey! Give Yourself Up To This!", "Hey! Beat Them. They Are Not Real!"}));
  EXPECT_EQ(
      panel.GetupMessagesEarly,
      (std::vector<std::string>{"Wow! That Was Quick!", "Is That All You Got!",
                                "Do You Know You Can Punch?", "Why Don't You Kick Next Time!"}));
}

TEST_F(GameOverScriptTest, ShowsProgressOrangesAndTheRevivePrice) {
  GameOverScript& panel = GameOverPanel();
  panel.FillValues(37.5f, 12, 310, false, 25);
  EXPECT_EQ(panel._levelCompletedPercentText->text, "% 37.5");
  EXPECT_EQ(panel._collectedOrangesText->text, "12");
  EXPECT_EQ(panel._totalOrangesCountText->text, "310");
  EXPECT_EQ(panel._reviveForOrangeCountText->text, "Revive for\n25 Oranges");
  EXPECT_TRUE(panel._leftSide->activeSelf());
  EXPECT_TRUE(panel._reviveForOrangeBtn->interactable);

  // A whole level and a price of nothing still read as numbers.
  panel.FillValues(100.0f, 0, 0, false, 0);
  EXPECT_EQ(panel._levelCompletedPercentText->text, "% 100.0");
  EXPECT_EQ(panel._reviveForOrangeCountText->text, "Revive for\n0 Oranges");
}

TEST_F(GameOverScriptTest, SpentSecondChanceHidesTheReviveOffers) {
  GameOverScript& panel = GameOverPanel();
  panel.FillValues(40.0f, 5, 50, false, 25);
  ASSERT_TRUE(panel._leftSide->activeSelf());

  panel.FillValues(60.0f, 9, 54, true, 25);
  EXPECT_FALSE(panel._leftSide->activeSelf());
  EXPECT_TRUE(panel._rightSide->gameObject().activeInHierarchy()) << "the rest of the panel stays";
  EXPECT_EQ(panel._collectedOrangesText->text, "9");
}

}  // namespace
}  // namespace kf::test
