// Building a level: the layout the hand-off chooses, the player at its spawn
// point, every wave's enemies created hidden and scaled, and the start before
// the first frame.
#include <gtest/gtest.h>

#include "arena/BreakableObj.h"
#include "arena/ColorEffectScript.h"
#include "arena/Orange.h"
#include "arena/Weapons.h"
#include "level/GamePlayManagerStreet.h"
#include "level/LevelDesignScript.h"
#include "level/LoopLevel.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"

namespace kf::test {
namespace {

using GamePlayManagerSetUp = GamePlayManagerStreet;

TEST_F(GamePlayManagerSetUp, BuildsThePlayerTheHiddenWavesAndTheCameraBeforeTheFirstFrame) {
  DataFunctions::SaveData(Config::PP_Orange_Count, 77);
  LevelDesignScript& layout = Layout(3);
  layout._waves.push_back(
      MakeWave(2, {"enemies/Thug1", "enemies/Thug2", "enemies/Thug1"}, {}, {}, 25));
  layout._waves.push_back(MakeWave(1, {}, {"enemies/Boss1"}, {{"enemies/Thug3", {1, 0, 40}}}, 60));

  ASSERT_TRUE(level->SetUpLevel());
  EXPECT_EQ(level->_currentLevel, 3);  // taken from the layout in the scene
  EXPECT_EQ(level->_up, -3);
  EXPECT_EQ(level->_down, 3);
  EXPECT_EQ(level->_totalOranges, 77);
  EXPECT_EQ(level->_allEnemieCount, 5);
  EXPECT_EQ(level->_currentEnemieCount, 5);
  EXPECT_FALSE(level->_clampCharacterPositions);

  PlayerControl* player = level->_playerControl.Get();
  ASSERT_NE(player, nullptr);
  CharacterControl& hero = *player->GetComponent<CharacterControl>();
  EXPECT_EQ(hero.transform().position(), spawnPos->transform().position());
  EXPECT_TRUE(hero._gamePlayManager.Is(level));
  EXPECT_TRUE(hero._stayInStage);
  EXPECT_FALSE(player->_inactive);
  EXPECT_TRUE(camFollow->_target.Is(&hero.gameObject()));
  EXPECT_EQ(camFollow->_minLeft, -5);

  // Every enemy is set up against the player, scaled, and waits hidden.
  std::vector<EnemyControl*> created;
  for (const Wave& wave : layout._waves) {
    for (auto* list : {&wave._stillEnemies, &wave._waveEnemies, &wave._bossEnemies})
      for (const Handle<EnemyControl>& enemy : *list) created.push_back(enemy.Get());
  }
  ASSERT_EQ(created.size(), 5u);
  for (EnemyControl* enemy : created) {
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_EQ(enemy->_seeDistance, 8);
    EXPECT_TRUE(enemy->_playerCharacterControl.Is(&hero));
    CharacterControl& fighter = *enemy->GetComponent<CharacterControl>();
    EXPECT_TRUE(fighter._gamePlayManager.Is(level));
    EXPECT_FALSE(fighter._ShadowTransform->activeSelf());
    const EnemyStats& stats = level->_difficulty.StatsFor(enemy->_boss);
    EXPECT_FLOAT_EQ(fighter._maximumHealth, stats.health);
  }
  EXPECT_TRUE(layout._waves[1]._bossEnemies.front()->_boss);
  EXPECT_FLOAT_EQ(layout._dropCreateDamage, level->_difficulty.dropCrateDamage);

  // Nothing enters until the first frame; then the first wave starts, and the
  // playable box clamps half a second later.
  EXPECT_EQ(Active(), 0);
  Frames(1);
  EXPECT_GE(Active(), 1);
  EXPECT_LE(Active(), 2);
  EXPECT_EQ(camFollow->_maxRight, 25);
  EXPECT_TRUE(MusicIs("Game"));
  Simulate(0.3f);
  EXPECT_FALSE(level->_clampCharacterPositions);
  Simulate(0.3f);
  EXPECT_TRUE(level->_clampCharacterPositions);
}

TEST_F(GamePlayManagerSetUp,
       PropsAndLyingWeaponsStandWhereTheLayoutSaysAndPropsHoldUpToFourOranges) {
  LevelDesignScript& layout = Layout();
  layout._props = {{{2, 0, 8}}, {{-2, 0, 16}}, {{2, 0, 24}}, {{-2, 0, 32}}};
  layout._lyingWeapons = {{2, {0, 0, 12}}};
  layout._waves.push_back(MakeWave(1, {"enemies/Thug1"}));
  ASSERT_TRUE(level->SetUpLevel());
  const std::vector<BreakableObj*> props = world.FindObjectsOfType<BreakableObj>();
  ASSERT_EQ(props.size(), 4u);
  int oranges = 0;
  for (const BreakableObj* prop : props) {
    EXPECT_GE(prop->_orangeCount, 0);
    EXPECT_LT(prop->_orangeCount, 5);
    oranges += prop->_orangeCount;
  }
  // The one thug's five pickups of the level's budget come first, the props' after.
  EXPECT_EQ(static_cast<int>(level->_oranges.size()), 5 + oranges);
  for (const Handle<Orange>& orange : level->_oranges)
    EXPECT_FALSE(orange->gameObject().activeSelf());
  const std::vector<Weapons*> weapons = world.FindObjectsOfType<Weapons>();
  ASSERT_EQ(weapons.size(), 1u);
  EXPECT_EQ(weapons.front()->transform().position().z, 12);
}

TEST_F(GamePlayManagerSetUp, LevelZeroInTheHandOffPlaysTheFirstMap) {
  GlobalVariables::_level = 0;
  ASSERT_TRUE(level->SetUpLevel());
  EXPECT_EQ(level->_currentLevel, 1);
  ASSERT_TRUE(level->_levelDesignScript);
  EXPECT_EQ(level->_levelDesignScript->_level, 1);
  Simulate(3);  // and it runs: the first wave is in the street
  EXPECT_GE(Active(), 1);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(GamePlayManagerSetUp, ALoopLevelReplaysItsBaseMapWithMoreWaveEnemies) {
  GlobalVariables::_level = 97;
  ASSERT_TRUE(level->SetUpLevel());
  EXPECT_EQ(level->_currentLevel, 97);
  EXPECT_EQ(level->_levelDesignScript->_level, 1);
  const Wave& first = level->_levelDesignScript->_waves.front();
  // Map 1's first wave has two templates (and a thug standing ahead): 1.5 times as many
  // enemies, one more at a time.
  EXPECT_EQ(first._waveEnemies.size(), 3u);
  EXPECT_EQ(first._maxSpawnEnemyCount, 3);
}

// The set-up's own lines show its order: the loop line, then each wave's
// enemies as they are created, then the difficulty the enemies are scaled by.
TEST_F(GamePlayManagerSetUp, ALoopLevelLogsItsMapThenItsWavesThenItsDifficulty) {
  GlobalVariables::_level = 97;
  ASSERT_TRUE(level->SetUpLevel());
  std::vector<std::string> order;
  for (const LogLine& line : log.Lines()) {
    if (line.text.starts_with("[GamePlayManager] Loop level 97"))
      order.push_back("loop");
    else if (line.text.starts_with("[GamePlayManager] Wave "))
      order.push_back("wave");
    else if (line.text.starts_with("[GamePlayManager] Difficulty: level=97"))
      order.push_back("difficulty");
  }
  const std::size_t waves = level->_levelDesignScript->_waves.size();
  std::vector<std::string> expected{"loop"};
  expected.insert(expected.end(), waves, "wave");
  expected.push_back("difficulty");
  EXPECT_EQ(order, expected);
}

TEST_F(GamePlayManagerSetUp, HandOffFighterReplacesTheScenesPlayer) {
  GlobalVariables::_player = "fighters/Lumberjack";
  level->_playerTemplate = "fighters/NoSuchFighter";
  Layout()._waves.push_back(MakeWave(1, {"enemies/Thug1"}));
  ASSERT_TRUE(level->SetUpLevel());
  EXPECT_EQ(level->_playerTemplate, "fighters/Lumberjack");
  EXPECT_NE(level->_playerControl.Get(), nullptr);
}

TEST_F(GamePlayManagerSetUp, AMissingLayoutIsLoggedAndTheLevelCannotBePlayed) {
  GlobalVariables::_tutorial = true;
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 5);  // no "Levels/Tutorial5"
  EXPECT_FALSE(level->SetUpLevel());
  EXPECT_TRUE(log.ContainsError("[GamePlayManager] LevelDesignScript not found"));
  EXPECT_FALSE(level->levelReady());
  EXPECT_EQ(level->_playerControl.Get(), nullptr);
  Frames(30);  // the scene runs on without a level
  EXPECT_EQ(Active(), 0);
}

TEST_F(GamePlayManagerSetUp, AnEarlyTutorialHidesThePowerUpBar) {
  GlobalVariables::_tutorial = true;
  DataFunctions::SaveData(Config::PP_Tutorial_Index, 1);
  ASSERT_TRUE(level->SetUpLevel());
  EXPECT_TRUE(log.Contains("[GamePlayManager] Tutorial 1 — hiding power-up bar"));
}

TEST_F(GamePlayManagerSetUp, ASpecialBossArenaKeepsItsFixedScrollingLimits) {
  LevelDesignScript& layout = Layout();
  layout._specialBossScene = true;
  layout._waves.push_back(MakeWave(1, {}, {}, {{"enemies/ArenaBoss1", {0, 0, 3}}}));
  ASSERT_TRUE(level->SetUpLevel());
  Frames(40);
  EXPECT_EQ(level->_left, -4.5f);
  EXPECT_EQ(level->_right, 5.5f);
  ASSERT_EQ(Active(), 1);
  EXPECT_EQ(level->_activeEnemies.front()->_seeDistance, 5);
  EXPECT_TRUE(MusicIs("SPBoss"));
  EXPECT_FALSE(level->_bossInTheScene);  // the arena's own music plays instead
}

// A layout's faults are told when the level loads it, not only by the content
// tests: each with its field, and the level still plays what it can.
TEST_F(GamePlayManagerSetUp, ALayoutsFaultsAreReportedWhenTheLevelLoadsIt) {
  LevelDesignScript& layout = Layout();
  layout._dropPercent = 1000;
  Wave wave = MakeWave(-5, {"enemies/Thug1", "enemies/NoSuchThug"});
  layout._waves.push_back(wave);
  ASSERT_TRUE(level->SetUpLevel());
  EXPECT_TRUE(log.ContainsError("field '_waves[0]._maxSpawnEnemyCount' is -5, below 1"));
  EXPECT_TRUE(log.ContainsError("field '_dropPercent' is 1000, not 0 to 100"));
  EXPECT_TRUE(log.ContainsError(
      "field '_waves[0].waweEnemies[1]' names the unknown enemy template \"enemies/NoSuchThug\""));
  EXPECT_FALSE(log.ContainsError("enemies/Thug1\""));
}

}  // namespace
}  // namespace kf::test
