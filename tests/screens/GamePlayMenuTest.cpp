// The level's menus worked through their buttons: pause and resume, the back
// key's exit dialog and the time scale it gives back, the revive bought with
// oranges, and leaving or replaying the level behind the fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "arena/CamSlowMotionDelay.h"
#include "arena/SlowMotion.h"
#include "fighters/PlayerControl.h"
#include "level/ForcedUpgradeFlow.h"
#include "platform/scene/SceneLoader.h"
#include "screens/ExitGameScr.h"
#include "screens/GameOverScript.h"
#include "screens/HUDScript.h"
#include "screens/InLevelMenuFixture.h"
#include "screens/UIFader.h"

namespace kf::test {
namespace {

using InLevelMenus = InLevelMenuFixture;

TEST_F(InLevelMenus, PauseStopsTimeOnceAndResumeBringsThePlayerBackInItsGraceTime) {
  GamePlayManager& level = Load(1);
  ASSERT_TRUE(Shown(GamePlayMenu::kPlay) && Shown(GamePlayMenu::kControls));
  const int picks = audio.Count("sfx_Pick");

  ASSERT_TRUE(Press("PauseMenu"));
  EXPECT_TRUE(Shown(GamePlayMenu::kPause));
  EXPECT_FALSE(Shown(GamePlayMenu::kPlay) || Shown(GamePlayMenu::kControls));
  EXPECT_EQ(world.time().timeScale, 0);
  Menu().PauseMenu();  // a second press while paused
  Frames(world, 1);
  EXPECT_EQ(audio.Count("sfx_Pick"), picks + 1) << "the second press does nothing";

  level._hUDScript->InfoTextEffect("Combo!", 1);
  ASSERT_TRUE(Press("HUDMenu"));
  EXPECT_TRUE(Shown(GamePlayMenu::kPlay) && Shown(GamePlayMenu::kControls));
  EXPECT_FALSE(Shown(GamePlayMenu::kPause));
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_TRUE(level._playerControl->_waitForInput && level._playerControl->_inactive);
  for (const Handle<Text>& pop : level._hUDScript->_infoText) EXPECT_EQ(pop->text, "");
}

TEST_F(InLevelMenus, NoPauseOnceTheGameIsOver) {
  GamePlayManager& level = Load(1);
  level.PlayerDie();
  Menu().PauseMenu();
  EXPECT_FALSE(Shown(GamePlayMenu::kPause));
  EXPECT_EQ(world.time().timeScale, 1);
}

// The dialog gives back the scale that should hold when it closes, whatever
// ended while it was open.
struct BackKeyCase {
  const char* name;
  void (*before)(InLevelMenus&);  // what runs when the key is first pressed
  float secondsOpen;              // of real time with the dialog open
  float expected;
};

class BackKeyDialog : public InLevelMenuFixture,
                      public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyDialog, SecondPressRestoresTheScaleThatShouldHoldNow) {
  const BackKeyCase& test = GetParam();
  Load(1);
  test.before(*this);
  PressBackKey();
  const ExitGameScr* dialog = world.FindObjectOfType<ExitGameScr>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_EQ(world.time().timeScale, 0);
  Simulate(world, test.secondsOpen);
  PressBackKey();
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_FLOAT_EQ(world.time().timeScale, test.expected) << test.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackKeyDialog,
    ::testing::Values(
        BackKeyCase{"playing", [](InLevelMenus&) {}, 0.5f, 1},
        BackKeyCase{"paused", [](InLevelMenus& fixture) { fixture.Menu().PauseMenu(); }, 0.5f, 0},
        BackKeyCase{"hit-stop ended while open",
                    [](InLevelMenus& fixture) {
                      fixture.Level()._camSlowMotionDelay->StartSlowMotionDelay(0.2f);
                    },
                    1.0f, 1},
        BackKeyCase{"hit-stop still running",
                    [](InLevelMenus& fixture) {
                      fixture.Level()._camSlowMotionDelay->StartSlowMotionDelay(5.0f);
                    },
                    0.1f, 0.5f},
        BackKeyCase{"slow motion still running",
                    [](InLevelMenus& fixture) { SlowMotion::Play(fixture.world, 0.3f, 5.0f); },
                    0.1f, 0.3f}),
    [](const auto& param) {
      std::string name = param.param.name;
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });

TEST_F(InLevelMenus, ReviveForMoreOrangesThanOwnedLeavesNoneAndRevivesOnce) {
  GamePlayManager& level = Load(1);
  level._levelOrangeCount = 50;  // a price of 25
  level._totalOranges = 10;
  Die();
  ASSERT_TRUE(Shown(GamePlayMenu::kGameOver));
  ASSERT_TRUE(Press("ReviveForOrange"));
  EXPECT_EQ(level._totalOranges, 0);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count, -1), 0);
  EXPECT_FALSE(level._gameOver || level.gameOverShown);
  EXPECT_TRUE(level._secondChanceUsed);
  EXPECT_TRUE(Shown(GamePlayMenu::kPlay) && !Shown(GamePlayMenu::kGameOver));
  EXPECT_TRUE(level._playerControl->_waitForInput);

  Die();  // the second game over has no offers
  EXPECT_FALSE(level._gameOverScript->_leftSide->activeSelf());
  EXPECT_FALSE(Press("ReviveForOrange"));
}

// Leaving reports the attempt (lost on the game-over panel, quit from the
// pause menu), fades out and hands over to the next scene at the end of the frame.
TEST_F(InLevelMenus, LeavingReportsTheAttemptAndChangesTheSceneBehindTheFade) {
  Load(1);
  Press("PauseMenu");
  ASSERT_TRUE(Press("GoToMenu"));
  EXPECT_EQ(LevelEndResults(), std::vector<std::string>{"quit"});
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_TRUE(Menu()._uIfader->gameObject().activeSelf()) << "fading out";
  Frames(world, 1);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(world.FindObjectOfType<GamePlayManager>(), nullptr);

  Load(1);
  analytics.events.clear();
  Die();
  ASSERT_TRUE(Press("RestartLevel"));
  EXPECT_EQ(LevelEndResults(), std::vector<std::string>{"lose"});
  Handle<GamePlayManager> before = &Level();
  Frames(world, 2);
  EXPECT_FALSE(before);
  EXPECT_TRUE(Level().levelReady()) << "the same level again";
  EXPECT_EQ(Level()._currentLevel, 1);
}

TEST_F(InLevelMenus, AWonLevelLeavesWithoutAReportAndNextLevelPlaysTheOneAfter) {
  GamePlayManager& level = Load(5);
  level.LevelCompLeted();
  ASSERT_TRUE(Shown(GamePlayMenu::kLevelCompleted));
  analytics.events.clear();
  ASSERT_TRUE(Press("NextLevel"));
  EXPECT_TRUE(LevelEndResults().empty());
  Frames(world, 2);
  EXPECT_EQ(Level()._currentLevel, 6);
}

// The tutorial moves on after each win; past its third level it is done and
// level 1 follows, for the next-level button and for a replay alike.
struct TutorialStep {
  int index;  // the stored tutorial index when the button is pressed
  const char* button;
  bool tutorialAfter;
  int levelAfter;  // the level played next (1 for a tutorial level)
};

class TutorialNavigation : public InLevelMenuFixture,
                           public ::testing::WithParamInterface<TutorialStep> {};

TEST_P(TutorialNavigation, NeverAsksForATutorialLevelThatDoesNotExist) {
  const TutorialStep& step = GetParam();
  // Both forced upgrades done already: the way out is not locked after the win.
  DataFunctions::Plain().SetInt(ForcedUpgradeFlow::PP_ForcedPunchDone, 1);
  DataFunctions::Plain().SetInt(ForcedUpgradeFlow::PP_ForcedUltDone, 1);
  Load(0, 1);
  DataFunctions::SaveData(Config::PP_Tutorial_Index, step.index);
  Level().LevelCompLeted();  // raises the index once more
  LogCapture log;
  ASSERT_TRUE(Press(step.button));
  Frames(world, 2);
  EXPECT_EQ(GlobalVariables::_tutorial, step.tutorialAfter);
  EXPECT_TRUE(Level().levelReady()) << (log.Errors().empty() ? "" : log.Errors().front());
  EXPECT_EQ(Level()._currentLevel, step.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialNavigation,
                         ::testing::Values(TutorialStep{1, "NextLevel", true, 1},
                                           TutorialStep{3, "NextLevel", false, 1},
                                           TutorialStep{3, "RestartLevel", false, 1},
                                           TutorialStep{4, "RestartLevel", false, 1}));

TEST_F(InLevelMenus, TheLevelFadesInFromBlackAndAMissingMenuSceneIsLoggedNotLeft) {
  Load(1);
  UIFader& fader = *Menu()._uIfader.Get();
  EXPECT_TRUE(fader.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(fader.img->color.a, 1) << "black until the delay has passed";
  Simulate(world, 0.8f);
  EXPECT_NEAR(fader.img->color.a, 0.5f, 0.05f);
  Simulate(world, 0.6f);
  EXPECT_FALSE(fader.gameObject().activeSelf());

  World alone;  // a world without the main menu's scene
  RegisterLevelScene(alone);
  GlobalVariables::_level = 1;
  alone.LoadScene(std::string(kLevelSceneName));
  Frames(alone, 2);
  LogCapture log;
  GamePlayMenu& menu = *alone.FindObjectOfType<GamePlayMenu>();
  menu.GoToMenu(nullptr);
  Frames(alone, 1);
  EXPECT_TRUE(log.ContainsError("no scene named \"Menu\""));
  EXPECT_NE(alone.FindObjectOfType<GamePlayManager>(), nullptr) << "the player stays in the level";
}

}  // namespace
}  // namespace kf::test
