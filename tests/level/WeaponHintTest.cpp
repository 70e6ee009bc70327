// The one-time weapon hint of a level: a wrench lying in the street of a
// tutorial level, or of a numbered one.
#include <gtest/gtest.h>

#include "arena/SlowMotion.h"
#include "arena/Weapons.h"
#include "level/GamePlayManagerStreet.h"
#include "platform/storage/PlainStore.h"
#include "progression/Config.h"
#include "support/PlainStoreOnDisk.h"

namespace kf::test {
namespace {

class WeaponHint : public GamePlayManagerStreet {
 protected:
  // A level (a tutorial one at `tutorialIndex`, or level 1 for 0) with a wrench lying free.
  void Play(int tutorialIndex) {
    DataFunctions::Plain().DeleteKey(GamePlayManager::PP_HintWeaponShown);
    GlobalVariables::_tutorial = tutorialIndex > 0;
    DataFunctions::SaveData(Config::PP_Tutorial_Index, tutorialIndex > 0 ? tutorialIndex : 4);
    Layout(1)._waves = {MakeWave(1, {"enemies/Thug1"})};
    ASSERT_TRUE(level->SetUpLevel());
    wrench = &Make<Weapons>("items/2Wrench", {0, 0.2f, 6});
    Frames(2);
  }
  static bool HintShownOnce() {
    return DataFunctions::Plain().GetInt(GamePlayManager::PP_HintWeaponShown, 0) == 1;
  }
  static constexpr const char* kShown =
      "[GamePlayManager] Weapon hint: pointing at '2Wrench' for 5s";

  Weapons* wrench = nullptr;
};

TEST_F(WeaponHint, ShowsTheFirstFreeWeaponFromTheThirdTutorialOnAndNeverInTheFirstTwo) {
  struct Case {
    int tutorialIndex;  // 0: a numbered level
    bool shown;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{0, true}}) {
    DataFunctions::UseInMemoryStores();
    LogCapture lines;
    Play(c.tutorialIndex);
    EXPECT_EQ(lines.Contains(kShown), c.shown) << c.tutorialIndex;
    EXPECT_EQ(HintShownOnce(), c.shown) << c.tutorialIndex;
    EXPECT_EQ(level->_hintWeapon.Is(wrench), c.shown) << c.tutorialIndex;
    if (c.shown) {
      EXPECT_TRUE(SlowMotion::Active());
      EXPECT_FLOAT_EQ(SlowMotion::AppliedScale(), 0.3f);
    }
    SlowMotion::StopNow();
    world.Destroy(wrench->gameObject());
    Frames(1);
    level->_hintWeapon.Reset();
    level->_weaponHintChecked = false;
  }
}

TEST_F(WeaponHint, EndsAfterFiveRealSecondsOrAtThePickUpAndIsNeverShownAgain) {
  Play(3);
  ASSERT_TRUE(level->_hintWeapon.Is(wrench));
  Simulate(4.5f);
  EXPECT_TRUE(level->_hintWeapon.Is(wrench));
  Simulate(0.6f);
  EXPECT_FALSE(level->_hintWeapon);
  EXPECT_TRUE(log.Contains("[GamePlayManager] Weapon hint ended (2Wrench)"));

  // Another level with another wrench: the hint was shown once, ever.
  LogCapture lines;
  level->_weaponHintChecked = false;
  Weapons& another = Make<Weapons>("items/2Wrench", {0, 0.2f, 8});
  Frames(2);
  EXPECT_FALSE(lines.Contains(kShown));
  EXPECT_TRUE(level->_weaponHintChecked);

  // A wrench picked up ends a running hint at once.
  world.Destroy(wrench->gameObject());
  Frames(1);
  DataFunctions::Plain().SetInt(GamePlayManager::PP_HintWeaponShown, 0);
  level->_weaponHintChecked = false;
  Frames(1);
  ASSERT_TRUE(level->_hintWeapon.Is(&another));
  another._picked(true);
  Frames(1);
  EXPECT_FALSE(level->_hintWeapon);
}

// A player who quits (or whose phone kills the game) right after the hint
// must not see it again at the next launch.
TEST_F(WeaponHint, IsInTheSaveFileTheMomentItShows) {
  const PlainStoreOnDisk plain;
  Play(0);
  ASSERT_TRUE(level->_hintWeapon.Is(wrench));
  const auto nextLaunch = plain.ReadAtNextLaunch();
  ASSERT_NE(nextLaunch, nullptr);
  EXPECT_EQ(nextLaunch->GetInt(GamePlayManager::PP_HintWeaponShown), 1);
}

}  // namespace
}  // namespace kf::test
