// Loop levels replay the designed maps with more wave enemies.
#include <gtest/gtest.h>

#include "fighters/EnemyControl.h"
#include "level/LoopLevel.h"
#include "level/LoopScaler.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace kf::test {
namespace {

// Checks the numbering of levels past the 96 designed maps and the scaling applied to their
// enemies. The tests call static functions with fixed inputs and compare the returned numbers and
// the exact log text; one test also needs a world to hold an enemy component. Wave scaling has two
// outputs, the returned enemy count and the spawn cap changed through its argument.
TEST(LoopLevel, LevelsBeyondTheDesignedMapsReplayThem) {
  struct Case {
    int level;
    bool loop;
    int base;
    int loopIndex;
  };
  // Counting from zero gives the wrap: level 192 is 191 % 96 + 1 = map 96 in loop 191 / 96 = 1,
  // and 193 is map 1 in loop 2. Zero and negative levels come back unchanged and belong to no
  // loop.
  const std::vector<Case> cases = {{1, false, 1, 0},   {96, false, 96, 0}, {97, true, 1, 1},
                                   {108, true, 12, 1}, {192, true, 96, 1}, {193, true, 1, 2},
                                   {0, false, 0, 0},   {-3, false, -3, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(LoopLevel::IsLoopLevel(c.level), c.loop) << c.level;
    EXPECT_EQ(LoopLevel::GetBaseLevel(c.level), c.base) << c.level;
    EXPECT_EQ(LoopLevel::GetLoopIndex(c.level), c.loopIndex) << c.level;
    EXPECT_EQ(LoopScaler::IsActive(c.level), c.loop) << c.level;
  }
}

TEST(LoopScaler, WaveEnemyCountsGrowByHalfRoundedDownButNeverShrink) {
  // The count is multiplied by 1.5 and truncated: 3 gives 4.5, so 4, and 7 gives 10.5, so 10. The
  // factor would turn -2 into -3, so that row holds non-positive counts to their own value.
  const std::vector<std::pair<int, int>> cases = {{4, 6},  {3, 4}, {1, 1},  {2, 3},
                                                  {7, 10}, {0, 0}, {-2, -2}};
  for (const auto& [base, scaled] : cases)
    EXPECT_EQ(LoopScaler::GetWaveEnemyCount(base), scaled) << base;
}

TEST(LoopScaler, TheLoopLineNamesTheMapTheLoopAndTheFactors) {
  LogCapture log;
  LoopScaler::LogLoopLevel(97);
  LoopScaler::LogLoopLevel(192);
  EXPECT_EQ(
      log.Texts(),
      (std::vector<std::string>{
          "[GamePlayManager] Loop level 97 → base map 1, loop 1, hp x1, dmg x1, waveCount x1.5, "
          "concurrent +1",
          "[GamePlayManager] Loop level 192 → base map 96, loop 1, hp x1, dmg x1, waveCount "
          "x1.5, concurrent +1"}));
}

TEST(LoopScaler, AScaledWaveGetsOneMoreAtATimeAndSaysSo) {
  LogCapture log;
  int cap = 3;
  EXPECT_EQ(LoopScaler::ScaleWave(0, 4, cap), 6);
  EXPECT_EQ(cap, 4);
  // The cap rises by one even where the count cannot grow: one enemy stays one, yet a cap of 0
  // becomes 1.
  int lowCap = 0;
  EXPECT_EQ(LoopScaler::ScaleWave(2, 1, lowCap), 1);
  EXPECT_EQ(lowCap, 1);
  // The logged maxSpawn is the cap after the raise, 4 and not 3.
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"[GamePlayManager] Wave 0: waveEnemies 4 → 6, maxSpawn 4",
                                      "[GamePlayManager] Wave 2: waveEnemies 1 → 1, maxSpawn 1"}));
}

TEST(LoopScaler, EnemiesAndOrangesKeepTheirValuesAtFactorOne) {
  World world;
  EnemyControl& enemy = world.CreateObject("Thug").AddComponent<EnemyControl>();
  enemy._health = 14.784f;
  enemy._punchPower = enemy._kickPower = 4.928f;
  enemy._weaponTecnique = 0.616f;
  // The health and damage factors are both 1, so a scaled enemy must keep the values set above.
  LoopScaler::ApplyToEnemy(&enemy);
  EXPECT_FLOAT_EQ(enemy._health, 14.784f);
  EXPECT_FLOAT_EQ(enemy._kickPower, 4.928f);
  EXPECT_FLOAT_EQ(enemy._weaponTecnique, 0.616f);
  EXPECT_EQ(LoopScaler::ScaleOrangeBudget(116), 116);
}

TEST(LoopScaler, AMissingEnemyIsLoggedAndNothingChanges) {
  LogCapture log;
  LoopScaler::ApplyToEnemy(nullptr);
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"[LoopScaler] ApplyToEnemy: enemyControl is null"});
}

}  // namespace
}  // namespace kf::test
