// The level scene as the main menu loads it: the template's street, camera
// rig, players, spawn point, panels and showcase, and the level manager that
// builds the level from the hand-off.
#include <gtest/gtest.h>

#include "arena/CamFollow.h"
#include "arena/CamShake.h"
#include "arena/CamSlowMotionDelay.h"
#include "arena/ColorEffectScript.h"
#include "arena/Orange.h"
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/UpgradeUI.h"
#include "screens/GameOverScript.h"
#include "screens/LevelCompletedScript.h"
#include "services/VTrackingManager.h"
#include "support/Simulate.h"

namespace kf::test {
namespace {

class LevelScene : public testing::Test {
 protected:
  LevelScene() {
    Resources::SetContentRoot(KERBFIST_CONTENT_DIR);
    DataFunctions::UseInMemoryStores();
    GlobalVariables::Reset();
    RegisterLevelScene(world);
  }
  ~LevelScene() override { GlobalVariables::Reset(); }

  // Loads "Level" as the main menu does; the scene stands after the frame.
  GamePlayManager* Load() {
    EXPECT_TRUE(world.LoadScene(std::string(kLevelSceneName)));
    Frames(world, 1);
    return world.FindObjectOfType<GamePlayManager>();
  }

  LogCapture log;
  VTrackingManager tracking;  // the launch's, with the shipped tuning values
  World world;
};

TEST_F(LevelScene, BuildsEverythingSetUpLooksForAndTheLevelOfTheHandOff) {
  GlobalVariables::_level = 1;
  DataFunctions::SaveData(Config::PP_Orange_Count, 30);
  GamePlayManager* level = Load();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->levelReady());
  EXPECT_EQ(world.activeScene(), "Level");
  EXPECT_EQ(level->_currentLevel, 1);
  EXPECT_EQ(level->_tkWavesTotal, 2);
  EXPECT_EQ(level->_totalOranges, 30);

  // The players share the manager's object; the camera rig is complete.
  EXPECT_TRUE(level->_makeNoise.Is(level->GetComponent<MakeNoise>()));
  EXPECT_TRUE(level->_giveMeTheMusic.Is(level->GetComponent<GiveMeTheMusic>()));
  EXPECT_FALSE(level->_makeNoise->AudioList.empty());
  EXPECT_FALSE(level->_giveMeTheMusic->AudioList.empty());
  EXPECT_TRUE(level->_camFollow && level->_camShake && level->_camSlowMotionDelay &&
              level->_colorEffectScript);
  EXPECT_NE(world.FindObjectOfType<Input>(), nullptr);

  // The player stands at the spawn point, the camera follows it.
  PlayerControl* player = level->_playerControl.Get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->transform().position(), level->_playerSpawnPos->transform().position());
  EXPECT_TRUE(level->_camFollow->_target.Is(&player->gameObject()));

  // The outcome panels are wired and hidden; the showcase waits unseen.
  ASSERT_TRUE(level->_gameOverScript && level->_levelCompletedScript);
  EXPECT_FALSE(level->_gameOverScript->gameObject().activeSelf());
  EXPECT_FALSE(level->_levelCompletedScript->gameObject().activeSelf());
  ASSERT_TRUE(level->cameraEndGame && level->playerHolder);
  EXPECT_FALSE(level->cameraEndGame->activeSelf());
  // The level runs the panel's upgrade screen: its rows' buy buttons answer.
  for (const Handle<UpgradeUI>& row :
       {level->_healthUI, level->_weaponTecniqueUI, level->_punchPowerUI, level->_kickPowerUI}) {
    ASSERT_TRUE(row && row->BuyButton());
    EXPECT_EQ(row->BuyButton()->listeners().size(), 1u) << row->gameObject().name;
  }
  EXPECT_TRUE(level->_playerName && level->_orangeCountText);

  // What set-up created found the manager as it woke: fighters and the
  // oranges they will drop.
  for (EnemyControl* enemy : world.FindObjectsOfType<EnemyControl>())
    EXPECT_TRUE(enemy->GetComponent<CharacterControl>()->_gamePlayManager.Is(level));
  ASSERT_FALSE(level->_oranges.empty());
  for (const Handle<Orange>& orange : level->_oranges)
    EXPECT_TRUE(orange->_gamePlayManager.Is(level));
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

  // The first frame of play starts the first wave.
  Frames(world, 1);
  EXPECT_FALSE(level->_activeEnemies.empty());
}

TEST_F(LevelScene, ALayoutThatCannotBeLoadedLeavesTheLevelUnplayable) {
  // The tutorial flag with a stored index that names no tutorial level.
  GlobalVariables::_tutorial = true;
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 5);
  GamePlayManager* level = Load();
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->levelReady());
  EXPECT_TRUE(log.ContainsError("[GamePlayManager] LevelDesignScript not found"))
      << log.Texts().back();
  Frames(world, 30);  // and nothing runs
  EXPECT_TRUE(level->_activeEnemies.empty());
}

}  // namespace
}  // namespace kf::test
