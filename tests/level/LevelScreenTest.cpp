// The level's screen in the level scene as the main menu loads it: what set-up
// shows on the HUD, the rage that blows on enemies give, the pops and counts
// fighters push, and the ultimate from the button to the empty meter.
#include <gtest/gtest.h>

#include "arena/PowerUpScript.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/input/Input.h"
#include "platform/input/ProgrammaticInput.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/HUDScript.h"
#include "services/VTrackingManager.h"
#include "support/Simulate.h"

namespace kf::test {
namespace {

// Builds the one punch to the face that the tests land on a fighter. Only the knockdown varies, so
// differences in rage or in the HUD's words come from that flag or from the victim's state.
AttackO Blow(bool knockDown = false) {
  AttackO move;
  move.Attack._animation = "Punch1";
  move._attackType = AttackType::FaceAttack;
  move._attackDirection = AttackDirection::Right;
  move._knockDown = knockDown;
  move._hitPosition = 1.6f;
  move.CollSize = {1.3f, 0.6f};
  return move;
}

// Fixture that loads the real level scene, so the HUD, the rage meter and the level are wired
// together as in play. Load comes first in each test. The other helpers reach through the level
// pointer it sets.
class LevelScreen : public testing::Test {
 protected:
  LevelScreen() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
    // The globals outlive a test, so they are reset here and again in the destructor to keep a
    // level number or tutorial flag from reaching the next one.
    GlobalVariables::Reset();
    RegisterLevelScene(world);
  }
  ~LevelScreen() override { GlobalVariables::Reset(); }

  // A tutorial of -1 means an ordinary level. From 0 up it raises the tutorial flag and stores the
  // step. All of this is set before LoadScene, because the level reads it while it is being built.
  GamePlayManager& Load(int levelNumber, int tutorial = -1) {
    GlobalVariables::_level = levelNumber;
    if (tutorial >= 0) {
      GlobalVariables::_tutorial = true;
      DataFunctions::SaveData(Config::PP_Tutorial_Index, tutorial);
    }
    EXPECT_TRUE(world.LoadScene(std::string(kLevelSceneName)));
    Frames(world, 2);  // the scene stands after the first frame and starts its wave in the second
    level = world.FindObjectOfType<GamePlayManager>();
    if (!level) {
      ADD_FAILURE() << "no level";
      // ADD_FAILURE records the failure but does not stop, and Load returns a reference, so there
      // has to be some manager to refer to.
      level = &world.CreateObject("Stand-in").AddComponent<GamePlayManager>();
    }
    EXPECT_TRUE(level->_hUDScript && level->_powerUpScript) << "the HUD is not on the screen";
    return *level;
  }
  HUDScript& HUD() { return *level->_hUDScript.Get(); }
  PowerUpScript& Meter() { return *level->_powerUpScript.Get(); }
  // The button can be hidden through a parent, so the whole hierarchy is asked and not just the
  // button's own flag.
  bool MeterShown() { return Meter().ultimateButton->gameObject().activeInHierarchy(); }
  // An enemy in play, standing and sturdy enough to take any number of blows.
  CharacterControl& Victim() {
    EnemyControl* enemy = level->_activeEnemies.empty() ? nullptr : level->_activeEnemies[0].Get();
    EXPECT_NE(enemy, nullptr) << "no enemy in play";
    CharacterControl& fighter = *enemy->GetComponent<CharacterControl>();
    // Current and maximum health rise together, so the fighter still counts as fully healthy.
    fighter._maximumHealth = fighter._currentHealth = 1000;
    return fighter;
  }
  void Strike(CharacterControl& victim, bool knockDown = false) {
    // The victim is put back to IDLE before each blow. Several blows can then land within one
    // frame without the reaction to the last one getting in the way.
    victim._state = AnimStates::IDLE;
    // The blow travels against the way the victim faces, so it comes from the front.
    victim._attackDirection = -victim._direction;
    victim.MakeReaction(Blow(knockDown), 1, nullptr, true, false);
  }
  // The view points into the widget's own string and holds only until that text changes. A missing
  // widget gives a word that no expectation matches.
  std::string_view Text(const Handle<kf::Text>& text) {
    return text ? std::string_view(text->text) : std::string_view("<none>");
  }

  LogCapture log;
  // Declared before the world and so destroyed after it, which keeps the tracking manager alive
  // while the scene is torn down.
  VTrackingManager tracking;  // the launch's, with the shipped tuning values
  World world;
  GamePlayManager* level = nullptr;
};

TEST_F(LevelScreen, SetUpShowsThePlayerTheLevelNoProgressAndAnEmptyMeter) {
  Load(7);
  EXPECT_EQ(Text(HUD()._playerNameText), "Lumberjack");
  EXPECT_EQ(HUD()._playerHealthBar->fillAmount, 1.0f);
  EXPECT_EQ(Text(HUD().gameModeText), "Level 7");
  EXPECT_EQ(Text(HUD()._levelProgressText[0]), "Level 7 : 0.0 %");
  EXPECT_EQ(Text(HUD()._collectedOrangeText), "0");
  EXPECT_TRUE(MeterShown());
  EXPECT_EQ(Meter().GetBarPercent(), 0.0f);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(LevelScreen, TheFirstTwoTutorialStepsHaveNoMeterAndNoRageAndTheThirdTriplesIt) {
  struct Case {
    int step;
    bool meterShown;
    float percentPerBlow;
  };
  // An ordinary blow fills 13 percent, so the third step's triple is 39. Each step loads the scene
  // anew into the same world.
  for (const Case c : {Case{1, false, 0}, Case{2, false, 0}, Case{3, true, 39}}) {
    LogCapture lines;
    // Clears the flag and level number left by the step before.
    GlobalVariables::Reset();
    Load(0, c.step);
    EXPECT_EQ(Text(HUD().gameModeText), "Tutorial " + std::to_string(c.step));
    EXPECT_EQ(MeterShown(), c.meterShown) << c.step;
    Strike(Victim());
    EXPECT_NEAR(Meter().GetBarPercent(), c.percentPerBlow, 1e-3) << c.step;
  }
}

TEST_F(LevelScreen, EightBlowsOnEnemiesArmTheUltimateAndTheHUDFollowsTheEnemyHurt) {
  Load(1);
  CharacterControl& thug = Victim();
  // Seven blows give 7 × 13 = 91 percent, just short of arming the button. The eighth would make
  // 104 and is held at 100.
  for (int blow = 0; blow < 7; ++blow) Strike(thug);
  EXPECT_FALSE(Meter().ultimateButton->interactable);
  // The HUD keeps several pop texts, and effectInd picks the slot used by the latest one.
  EXPECT_EQ(Text(HUD()._hitText[HUD().effectInd]), "7 HIT!");
  Strike(thug, true);
  EXPECT_EQ(Meter().GetBarPercent(), 100.0f);
  EXPECT_TRUE(Meter().ultimateButton->interactable);
  EXPECT_TRUE(level->_playerControl->_powerUpCharacter);
  EXPECT_EQ(Text(HUD()._infoText[HUD().effectInd]), "Knockdown!!");
  // The enemy's status display is read only after a frame has run, unlike the pops, which are
  // there straight after the blow.
  Frames(world, 1);
  EXPECT_TRUE(HUD()._enemyStatusHolder->activeSelf());
  EXPECT_EQ(Text(HUD()._enemyNameText), thug.GetComponent<EnemyControl>()->_name);
}

TEST_F(LevelScreen, ProgressMovesAtEveryDeathAndGameOverEmptiesTheMeter) {
  Load(1);
  CharacterControl& thug = Victim();
  // Less health than one blow takes, so the next Strike is fatal.
  thug._currentHealth = 0.5f;
  Strike(thug);
  EXPECT_EQ(Text(HUD()._levelProgressText[0]),
            "Level 1 : " + OneDecimalText(level->_levelCompletePercent) + " %");
  EXPECT_GT(level->_levelCompletePercent, 0);
  EXPECT_EQ(Text(HUD()._infoText[HUD().effectInd]), "Defeated");
  // Filled by hand, so that the empty meter below can only come from GameOver.
  Meter().SetPowerUpBarValue(0.5f);
  level->GameOver();
  EXPECT_EQ(Meter().GetBarPercent(), 0.0f);
}

TEST_F(LevelScreen, TheUltimateFromTheButtonEndsWithTheSpeedBackAndTheMeterEmpty) {
  DataFunctions::Plain().SetInt(PowerUpScript::PP_HintUltShown, 1);
  Load(1);
  CharacterControl& player = *level->PlayerFighter();
  Meter().SetPowerUpBarValue(1);
  ASSERT_TRUE(Meter().ultimateButton->Click());
  EXPECT_EQ(level->_tkUltUsed, 1);
  bool poweredUp = false;
  // The multiplier is 1 before the power-up as well as after it, so the loop first has to see it
  // rise and only then accepts its return to 1. The 600 frames are the limit if either never
  // happens.
  for (int frame = 0; frame < 600 && !(poweredUp && player._powerUpSpeedMultiplyer == 1); ++frame) {
    poweredUp = poweredUp || player._powerUpSpeedMultiplyer > 1;
    Frames(world, 1);
  }
  EXPECT_TRUE(poweredUp);
  EXPECT_EQ(player._state, AnimStates::IDLE);
  EXPECT_EQ(Meter().GetBarPercent(), 0.0f);
  EXPECT_FALSE(Meter().ultimateButton->interactable);
}

TEST_F(LevelScreen, TheUltimateKeyPressesTheMetersButtonAndADisarmedOneFiresNothing) {
  DataFunctions::Plain().SetInt(PowerUpScript::PP_HintUltShown, 1);
  Load(1);
  CharacterControl& player = *level->PlayerFighter();
  ProgrammaticInput& keys =
      world.FindObjectOfType<Input>()->AddSource<ProgrammaticInput>(world.time());
  // Down and up each get a frame of their own, so the level sees a full press and a later call
  // counts as a new one.
  auto pressQ = [&] {
    keys.SetKeyDown(KeyCode::Q);
    Frames(world, 1);
    keys.SetKeyUp(KeyCode::Q);
    Frames(world, 1);
  };
  // Full, pressed while busy: a use, and the fighter may still fire.
  Meter().SetPowerUpBarValue(1);
  // During an attack the press is counted as a use, but the power-up does not start and
  // _powerUpCharacter stays set. That leaves a fighter who could still fire with an empty meter.
  player._state = AnimStates::ATTACK;
  Meter().Ultimate();
  player._state = AnimStates::IDLE;
  ASSERT_TRUE(level->_playerControl->_powerUpCharacter);
  // The level is lost meanwhile and the meter empties; the key fires nothing.
  Meter().ResetUI();
  pressQ();
  // The one use is the press made while busy. The key press after the reset adds none.
  EXPECT_EQ(level->_tkUltUsed, 1);
  EXPECT_EQ(player._powerUpSpeedMultiplyer, 1.0f);
  EXPECT_NE(player._state, AnimStates::POWERINGUP);
  // A full meter: the key is the button.
  Meter().SetPowerUpBarValue(1);
  pressQ();
  EXPECT_EQ(level->_tkUltUsed, 2);
  // This time the power-up really starts, which uses up the permission.
  EXPECT_FALSE(level->_playerControl->_powerUpCharacter);
}

TEST_F(LevelScreen, APowerUpCutShortByABlowStillEndsAndEmptiesTheMeter) {
  DataFunctions::Plain().SetInt(PowerUpScript::PP_HintUltShown, 1);
  Load(1);
  CharacterControl& player = *level->PlayerFighter();
  Meter().SetPowerUpBarValue(1);
  Meter().ultimateButton->Click();
  // Waits until the speed has risen, so that the blow lands in the middle of the power-up and not
  // before it.
  for (int frame = 0; frame < 120 && player._powerUpSpeedMultiplyer == 1; ++frame) Frames(world, 1);
  ASSERT_GT(player._powerUpSpeedMultiplyer, 1.0f);
  level->_playerControl->_inactive = false;  // past the grace time
  // As in Strike, the blow comes from the front.
  player._attackDirection = -player._direction;
  player.MakeReaction(Blow(), 0.1f, nullptr, true, false);
  Simulate(world, 1);
  // The speed and the meter must be restored even though the blow broke off the animation.
  // Otherwise the fighter would stay fast for the rest of the level.
  EXPECT_EQ(player._powerUpSpeedMultiplyer, 1.0f);
  EXPECT_EQ(Meter().GetBarPercent(), 0.0f);
}

}  // namespace
}  // namespace kf::test
