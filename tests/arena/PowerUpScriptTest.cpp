// The rage meter on the game's own HUD, with a player in the test street.
#include <gtest/gtest.h>

#include "arena/PowerUpScript.h"
#include "arena/SlowMotion.h"
#include "fighters/FighterStreet.h"
#include "level/HandPointer.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Widgets.h"
#include "screens/ButtonPulse.h"
#include "screens/HintPointer.h"
#include "screens/ScreenComponents.h"
#include "support/PlainStoreOnDisk.h"

namespace kf::test {
namespace {

// Builds the HUD under a canvas and links its meter to the level and the player, then lets tests
// fill the meter and press the button as play would. Three things are watched together: the
// button's interactable flag, the player's permission to fire, and the one-time hint.
class PowerUpScriptTest : public FighterStreet {
 protected:
  PowerUpScriptTest() {
    // Both registrations precede Instantiate, so the HUD's components are known when it is built.
    // The canvas and player already exist, because member initializers run before this body.
    RegisterScreenComponents();
    RegisterHandPointer();
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject* hud = Instantiate(world, "screens/HUD", &canvas.transform());
    meter = hud ? hud->GetComponent<PowerUpScript>() : nullptr;
    if (!meter) {
      ADD_FAILURE() << "screens/HUD has no PowerUpScript";
      // A failure recorded in a constructor does not stop it, and the next lines dereference
      // meter, so it must not stay null.
      meter = &world.CreateObject("Stand-in").AddComponent<PowerUpScript>();
    }
    meter->_gamePlayManager = level;
    level->_playerControl = player.GetComponent<PlayerControl>();
    Frames(2);
  }

  // The default worth of 0.13 makes eight gains a full meter: 7 × 0.13 = 0.91, and the eighth
  // reaches 1.04, which the bar holds at 1.
  void Fill(int gains, float worth = 0.13f) {
    for (int i = 0; i < gains; ++i) meter->SetPowerUpBarValue(worth);
  }
  bool Armed() const { return meter->ultimateButton->interactable; }
  bool MayFire() const { return player.GetComponent<PlayerControl>()->_powerUpCharacter; }
  bool HintShowing() const {
    const HintPointer* hint = HintPointer::Instance();
    // No pointer instance counts as no hint, so this can be asked before one exists.
    return hint && hint->_showing;
  }
  void Press() { meter->ultimateButton->Click(); }

  GameObject& canvas = world.CreateObject("Canvas");
  CharacterControl& player = SpawnPlayer();
  PowerUpScript* meter = nullptr;
};

TEST_F(PowerUpScriptTest, EightBlowsOfTheDefaultWorthFillTheMeterAndOnlyAFullMeterArms) {
  EXPECT_EQ(meter->GetBarPercent(), 0.0f);
  EXPECT_FALSE(Armed());
  Fill(7);
  EXPECT_NEAR(meter->GetBarPercent(), 91, 1e-3);
  EXPECT_FALSE(Armed());
  EXPECT_FALSE(MayFire());
  Fill(1);
  EXPECT_EQ(meter->_powerUpBar->fillAmount, 1.0f);
  EXPECT_TRUE(Armed());
  EXPECT_TRUE(MayFire());
}

TEST_F(PowerUpScriptTest, APressWhileTheFighterIsBusyCountsAUseAndFiresNothing) {
  Fill(8);
  // The hint appears in a frame update, not inside the fill call, so a frame must pass before it
  // is looked for.
  Frames(1);
  ASSERT_TRUE(HintShowing());
  player._state = AnimStates::ATTACK;
  Press();
  // The press is counted and the hint put away even though nothing fires; the full meter stays
  // armed for another try.
  EXPECT_EQ(level->_tkUltUsed, 1);
  EXPECT_FALSE(HintShowing());
  EXPECT_TRUE(Armed());
  EXPECT_TRUE(MayFire());
  EXPECT_FALSE(AnimatorOf(player).GetBool("PowerUp"));
}

TEST_F(PowerUpScriptTest, APressWithAFullMeterAndAnIdleFighterPowersUp) {
  Fill(8);
  Press();
  EXPECT_EQ(level->_tkUltUsed, 1);
  // Permission is withdrawn within the press itself, while the fighter's state may take up to a
  // second to follow.
  EXPECT_FALSE(MayFire());
  EXPECT_TRUE(RunUntil([&] { return player._state == AnimStates::POWERINGUP; }, 1));
}

TEST_F(PowerUpScriptTest, TheFirstFullMeterEverSlowsTimeAndPointsAtTheButtonOnce) {
  Fill(8);
  Frames(1);
  EXPECT_TRUE(HintShowing());
  EXPECT_TRUE(HintPointer::Instance()->_uiTarget.Is(&meter->ultimateButton->gameObject()));
  EXPECT_EQ(world.time().timeScale, 0.3f);
  EXPECT_EQ(DataFunctions::Plain().GetInt(PowerUpScript::PP_HintUltShown), 1);
  EXPECT_TRUE(meter->ultimateButton->GetComponent<ButtonPulse>()->isActiveAndEnabled());
  // Simulate counts real time, so the slowdown does not stretch this wait. Time is back to normal
  // by then, but the hint outlasts it.
  Simulate(2.1f);  // real seconds
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_TRUE(HintShowing()) << "the pointer stays while the meter is full";

  meter->ResetUI();
  EXPECT_FALSE(HintShowing());
  EXPECT_FALSE(meter->ultimateButton->GetComponent<ButtonPulse>()->isActiveAndEnabled());
  Fill(8);
  Frames(2);
  // The stored flag is now 1, so a second full meter arms the button without the hint.
  EXPECT_FALSE(HintShowing()) << "once per device";
  EXPECT_TRUE(Armed());
}

// A player who quits (or whose phone kills the game) right after the hint
// must not see it again at the next launch.
TEST_F(PowerUpScriptTest, TheHintIsInTheSaveFileTheMomentItShows) {
  // Set up before the meter fills, so the flag is written while the disk store is in place.
  // Reading it back as a new launch would shows it was saved, not just held in memory.
  const PlainStoreOnDisk plain;
  Fill(8);
  Frames(1);
  ASSERT_TRUE(HintShowing());
  const auto nextLaunch = plain.ReadAtNextLaunch();
  ASSERT_NE(nextLaunch, nullptr);
  EXPECT_EQ(nextLaunch->GetInt(PowerUpScript::PP_HintUltShown), 1);
}

TEST_F(PowerUpScriptTest, NoHintOnceTheLevelIsOverOrWhileTheFighterIsBusy) {
  // The meter fills while the fighter is busy and is not filled again below. The hint therefore
  // has to wait and be reconsidered frame by frame, not only at the moment of filling.
  player._state = AnimStates::HIT;
  Fill(8);
  Frames(1);
  EXPECT_FALSE(HintShowing());
  player._state = AnimStates::IDLE;
  // The fighter is idle by now, so the level being over is what holds the hint back.
  level->_gameOver = true;
  Frames(1);
  EXPECT_FALSE(HintShowing());
  level->_gameOver = false;
  Frames(1);
  EXPECT_TRUE(HintShowing());
}

TEST_F(PowerUpScriptTest, ResetEmptiesAndDisarmsAndPutsTheCaptionAway) {
  Fill(8);
  meter->ShowPowerUpInfo();
  meter->ResetUI();
  EXPECT_EQ(meter->GetBarPercent(), 0.0f);
  EXPECT_FALSE(Armed());
  EXPECT_FALSE(meter->_powerUpInfoText->gameObject().activeSelf());
  meter->Hide();
  // Asks about the whole parent chain, since hiding a parent leaves the button's own active flag
  // set.
  EXPECT_FALSE(meter->ultimateButton->gameObject().activeInHierarchy());
  meter->Show();
  EXPECT_TRUE(meter->ultimateButton->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace kf::test
