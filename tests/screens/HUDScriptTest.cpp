// The HUD as the player reads it: combo counts, info pops, progress, the enemy
// last hurt and the mode caption.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "progression/Config.h"
#include "screens/HUDFixture.h"

namespace kf::test {
namespace {

// Calls the HUD's methods as the level would and reads the texts, bars and animators they change.
// Tests store their data first, then get the HUD, and step time where an effect is delayed or
// depends on the gap between calls. For hit and info texts, side 1 is index 0 and side -1 is index
// 1.
class HUDScriptTest : public HUDFixture {
 protected:
  // Lets the pop controllers settle after the HUD wakes.
  void Settle() { Frames(world, 2); }
  bool Pops(const Handle<Animator>& animator) { return animator && animator->IsName("Pop"); }
};

TEST_F(HUDScriptTest, TheLayoutBuildsWithEveryPieceInPlace) {
  HUDScript& hud = HUD();
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_EQ(hud._hitText.size(), 2u);
  EXPECT_EQ(hud._infoText.size(), 2u);
  ASSERT_EQ(hud._levelProgressGroups.size(), 2u);
  EXPECT_TRUE(hud._levelProgressGroups[0]->activeSelf());
  EXPECT_FALSE(hud._levelProgressGroups[1]->activeSelf());
  EXPECT_FALSE(hud._enemyStatusHolder->activeSelf());
  EXPECT_EQ(TextOf(hud._hitText[0]), "");
  // The stored difficulty indexes the colours, so there must be one for each difficulty.
  EXPECT_EQ(hud._diffucultyColors.size(), Config::Diffuculties.size());
}

TEST_F(HUDScriptTest, HitsLessThanThreeQuartersOfASecondApartCountUpAndAPauseStartsAgain) {
  HUDScript& hud = HUD();
  std::vector<std::string> shown;
  for (int hit = 0; hit < 3; ++hit) {
    hud.HitTextEffect(1);
    shown.push_back(hud._hitText[0]->text);
    // Hits fall at 0, 0.5 and 1.0 s, each within the 0.75 s limit. The loop ends at 1.5 s, so the
    // extra half second puts the fourth at 2.0 s and the count restarts at 1.
    Simulate(world, 0.5f);
  }
  Simulate(world, 0.5f);  // the fourth comes 1 s after the third
  hud.HitTextEffect(-1);
  shown.push_back(hud._hitText[1]->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"1 HIT!", "2 HIT!", "3 HIT!", "1 HIT!"}));
}

TEST_F(HUDScriptTest, TwoInfoPopsWithinTheirDelayPlayOnlyTheLaterOnItsSide) {
  HUDScript& hud = HUD();
  // The animators need to be out of their starting state before a "Pop" state can be told apart
  // from it.
  Settle();
  hud.InfoTextEffect("Knockdown!!", 1);
  Simulate(world, 0.1f);
  hud.InfoTextEffect("Defeated", -1);
  // Now 0.25 s after the first pop and 0.15 s after the second. The first one's delay would have
  // run out by now, so a call left pending would already show; the second is due only by the next
  // check, at 0.35 s.
  Simulate(world, 0.15f);
  EXPECT_FALSE(Pops(hud._infoTextAnim[1])) << "the earlier pop's call still came";
  Simulate(world, 0.1f);
  EXPECT_FALSE(Pops(hud._infoTextAnim[0]));
  EXPECT_TRUE(Pops(hud._infoTextAnim[1]));
  EXPECT_EQ(TextOf(hud._infoText[1]), "Defeated");
  EXPECT_EQ(TextOf(hud._infoText[0]), "Knockdown!!");  // written, never played
}

TEST_F(HUDScriptTest, ProgressIsWrittenWithOneDecimal) {
  struct Case {
    bool tutorial;
    float percent;
    const char* expected;
  };
  // The tutorial caption takes its number from this stored index, so the last case reads "Tutorial
  // 2" although level 3 is passed in.
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 2);
  HUDScript& hud = HUD();
  for (const Case& c :
       {Case{false, 100, "Level 3 : 100.0 %"}, Case{false, 37.5f, "Level 3 : 37.5 %"},
        Case{false, 0, "Level 3 : 0.0 %"}, Case{true, 50, "Tutorial 2 : 50.0 %"}}) {
    // The flag is set before ChangeLevelName because the caption's wording depends on it.
    GlobalVariables::_tutorial = c.tutorial;
    hud.ChangeLevelName(3);
    hud.ChangeLevelStatus(c.percent);
    for (const Handle<Text>& text : hud._levelProgressText) EXPECT_EQ(TextOf(text), c.expected);
  }
}

TEST_F(HUDScriptTest, TheModeCaptionShowsTheLevelTheManagerGivesWhenItGivesIt) {
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 1);
  HUDScript& hud = HUD();
  hud.ChangeLevelName(7);
  EXPECT_EQ(TextOf(hud.gameModeText), "Level 7");
  // The same HUD switches its caption on the next ChangeLevelName, without being rebuilt.
  GlobalVariables::_tutorial = true;
  hud.ChangeLevelName(1);
  EXPECT_EQ(TextOf(hud.gameModeText), "Tutorial 1");
}

TEST_F(HUDScriptTest, LevelCaptionsAndTheDifficultyFollowTheLevelAndTheStoredDifficulty) {
  DataFunctions::SaveData(Config::PP_Diffuculty, 3);
  HUDScript& hud = HUD();
  hud.ChangeLevelName(12);
  EXPECT_EQ(TextOf(hud._levelNameText[0]), "Level 12 complete");
  // Stored difficulty 3 selects both the name "Insane" and the colour at index 3.
  EXPECT_EQ(TextOf(hud._levelDiffucultyText[0]), "Insane");
  EXPECT_EQ(hud._levelDiffucultyText[0]->color, hud._diffucultyColors[3]);
  GlobalVariables::_tutorial = true;
  hud.ChangeLevelName(1);
  EXPECT_EQ(TextOf(hud._levelNameText[0]), "Level complete");
}

TEST_F(HUDScriptTest, TheEnemyStatusFollowsTheEnemyLastHurtAndHidesWhenItBlinksOut) {
  HUDScript& hud = HUD();
  GameObject& first = world.CreateObject("Thug");
  GameObject& second = world.CreateObject("Boss");
  // The full health comes first and the current health second: 15 of 20 fills the bar to 0.75.
  hud.ChangeEnemyStatus(20, 15, "Vic", first);
  Frames(world, 1);
  EXPECT_TRUE(hud._enemyStatusHolder->activeSelf());
  EXPECT_EQ(hud._enemyHealthBar->fillAmount, 0.75f);
  hud.ChangeEnemyStatus(40, 10, "Duke", second);
  // The first enemy vanishes after the status has moved to the second, so hiding must depend on
  // the enemy shown now, not on one shown earlier.
  first.SetActive(false);
  Frames(world, 1);
  EXPECT_TRUE(hud._enemyStatusHolder->activeSelf()) << "the status moved on to the second enemy";
  EXPECT_EQ(TextOf(hud._enemyNameText), "Duke");
  second.SetActive(false);
  Frames(world, 1);
  EXPECT_FALSE(hud._enemyStatusHolder->activeSelf());
}

TEST_F(HUDScriptTest, ThePlayerBarAndTheOrangeCounterShowWhatTheyAreGiven) {
  HUDScript& hud = HUD();
  hud.ChangePlayerNamePortrait("Roxy", "PortraitRoxy");
  // Full health again comes first: 5 of 25 gives 0.2.
  hud.ChangePlayerHealth(25, 5);
  hud.ChangeCollectedOrangeText(42);
  EXPECT_EQ(TextOf(hud._playerNameText), "Roxy");
  EXPECT_EQ(hud._playerPortrait->sprite, "PortraitRoxy");
  EXPECT_EQ(hud._playerHealthBar->fillAmount, 0.2f);
  EXPECT_EQ(TextOf(hud._collectedOrangeText), "42");
}

}  // namespace
}  // namespace kf::test
