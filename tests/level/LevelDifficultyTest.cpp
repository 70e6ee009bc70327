// Enemy and crate strength from difficulty, level number, the special boss
// arena and the tuning values; the floor that keeps every enemy alive.
#include <gtest/gtest.h>

#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "level/LevelDifficulty.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace kf::test {
namespace {

// Pins the numbers that turn a level, a difficulty multiplier and the tuning values into enemy and
// crate strength. Compute scales base values by 1 + step × (level − first level), where the first
// level depends on the stat and on whether the map is a special arena; ScaledStat does this for
// one stat and floors a factor of 0 or below. FromTuning takes its values from the tuning and logs
// the result, and SetEnemyStats copies the finished numbers onto an enemy.
TEST(LevelDifficulty, ANormalEnemyOnLevelTenHardGrowsByTheLevelFactor) {
  const LevelDifficulty difficulty = LevelDifficulty::Compute(10, 2.0f, 0.06f, false, 1, 1);
  // The factor is 1 + 0.06 × 9 = 1.54, and the four values below all contain it: 9.6, 3.2, 0.4 and
  // 0.5 times 1.54.
  EXPECT_FLOAT_EQ(difficulty.normal.health, 14.784f);
  EXPECT_FLOAT_EQ(difficulty.normal.power, 4.928f);
  EXPECT_FLOAT_EQ(difficulty.normal.weaponTechnique, 0.616f);
  EXPECT_FLOAT_EQ(difficulty.dropCrateDamage, 0.77f);
  // A boss grows from level 1 too: 40 + 40 × 0.06 × 9.
  EXPECT_FLOAT_EQ(difficulty.boss.health, 61.6f);
}

TEST(LevelDifficulty, TheDifficultyLineNamesEveryFactor) {
  LogCapture log;
  LevelDifficulty::Compute(10, 2.0f, 0.06f, false, 1, 1).LogDifficulty();
  // At level 3 the arena factors stay above 0 (0.95 for the boss, 0.55 for the crew's health), so
  // no floor error joins the two expected lines.
  LevelDifficulty::Compute(3, 1.5f, 0.05f, true, 2, 0.5f).LogDifficulty();
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{
                "[GamePlayManager] Difficulty: level=10, diffMult=2, levelValuesMult=0.06, "
                "specialBossScene=False, bossLevelHpMult=1, bossLevelDmgMult=1",
                "[GamePlayManager] Difficulty: level=3, diffMult=1.5, levelValuesMult=0.05, "
                "specialBossScene=True, bossLevelHpMult=2, bossLevelDmgMult=0.5"}));
}

TEST(LevelDifficulty, WithoutTheAnalyticsManagerTheDefaultTuningApplies) {
  LogCapture log;
  // The level and the stored difficulty index are both 1 here; that index stands for the
  // multiplier 1.5 seen in the log line.
  const LevelDifficulty difficulty = LevelDifficulty::FromTuning(1, 1, true);
  EXPECT_FLOAT_EQ(difficulty.levelValuesMult, 0.05f);
  EXPECT_FLOAT_EQ(difficulty.bossLevelHpMult, 1);
  EXPECT_FLOAT_EQ(difficulty.bossLevelDmgMult, 1);
  EXPECT_TRUE(
      log.Contains("[GamePlayManager] Difficulty: level=1, diffMult=1.5, levelValuesMult=0.05, "
                   "specialBossScene=True, bossLevelHpMult=1, bossLevelDmgMult=1"));
}

TEST(LevelDifficulty, OnlyASpecialArenaAppliesTheBossLevelFactors) {
  // The factors 2 and 3 are passed in, but a street replaces them with 1, so the boss has 20 ×
  // 1.15 = 23 health.
  const LevelDifficulty street = LevelDifficulty::Compute(4, 1, 0.05f, false, 2, 3);
  EXPECT_FLOAT_EQ(street.bossLevelHpMult, 1);
  EXPECT_FLOAT_EQ(street.boss.health, 20 + 20 * 0.05f * 3);

  const LevelDifficulty arena = LevelDifficulty::Compute(4, 1, 0.05f, true, 2, 3);
  EXPECT_FLOAT_EQ(arena.boss.health, 45 * 2);  // level 4 is where the arena boss starts growing
  EXPECT_FLOAT_EQ(arena.boss.power, 4 * 3);
  EXPECT_FLOAT_EQ(arena.boss.weaponTechnique, 0.5f * 3);
  // The crew's power grows from level 1 even in an arena: 1.6 × 1.15 = 1.84, then times the damage
  // factor 3 gives 5.52.
  EXPECT_FLOAT_EQ(arena.normal.power, (1.6f + 1.6f * 0.05f * 3) * 3);
}

TEST(LevelDifficulty, AnArenaBossBelowLevelFourAndItsCrewOnLevelOneHaveLessThanTheirBase) {
  const LevelDifficulty arena = LevelDifficulty::Compute(1, 1.5f, 0.05f, true, 1, 1);
  // Three levels short of 4 gives the factor 0.85, so 67.5 becomes 57.375.
  EXPECT_FLOAT_EQ(arena.boss.health, 67.5f * (1 - 3 * 0.05f));
  // The crew's health counts from level 12, so level 1 is 11 steps short: 2.4 × 0.45 = 1.08.
  EXPECT_FLOAT_EQ(arena.normal.health, 1.6f * 1.5f * (1 - 11 * 0.05f));
}

TEST(LevelDifficulty, AFactorThatWouldLeaveNoHealthIsFlooredWithAnErrorNamingLevelAndValue) {
  LogCapture log;
  // 1 + 0.5 × (1 − 4) = −0.5 for the arena boss, 1 + 0.5 × (1 − 12) = −4.5 for its crew's health.
  const LevelDifficulty arena = LevelDifficulty::Compute(1, 2, 0.5f, true, 1, 1);
  // The floor replaces the factor and not the finished stat: 45 × 2 = 90 base health times 0.1
  // leaves 9.
  EXPECT_FLOAT_EQ(arena.boss.health, 90 * LevelDifficulty::kMinimumFactor);
  EXPECT_FLOAT_EQ(arena.boss.power, 8 * LevelDifficulty::kMinimumFactor);
  EXPECT_FLOAT_EQ(arena.normal.health, 3.2f * LevelDifficulty::kMinimumFactor);
  EXPECT_FLOAT_EQ(arena.normal.power, 3.2f);  // grows from level 1: untouched
  // Each floored stat is reported on its own, the boss's three first; the crew's power adds no
  // line because its factor is 1.
  EXPECT_EQ(
      log.Errors(),
      (std::vector<std::string>{
          "[GamePlayManager] Level 1: special arena boss health factor -0.5 is 0 or below — "
          "floored to 0.1",
          "[GamePlayManager] Level 1: special arena boss power factor -0.5 is 0 or below — "
          "floored to 0.1",
          "[GamePlayManager] Level 1: special arena boss weapon technique factor -0.5 is 0 or "
          "below — floored to 0.1",
          "[GamePlayManager] Level 1: special arena enemy health factor -4.5 is 0 or below — "
          "floored to 0.1"}));
}

TEST(LevelDifficulty, AFactorExactlyZeroIsFlooredTooButASmallPositiveOneIsKept) {
  LogCapture log;
  EXPECT_FLOAT_EQ(ScaledStat(45, 1, 0.25f, 0, 4, "health"), 4.5f);  // 1 + 0.25 × (0 − 4) = 0
  EXPECT_EQ(log.Errors().size(), 1u);
  // The factor is 1 − 0.96 = 0.04. It is below the floor of 0.1 yet kept, since the floor applies
  // from 0 down; the result is about 1.8, less than the floored 4.5 above.
  EXPECT_GT(ScaledStat(45, 1, 0.24f, 0, 4, "health"), 0);
  // Still the single error from the first call.
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(LevelDifficulty, EachStoredIndexHasItsMultiplierAndABadOneIsEasy) {
  // The last two indices lie just outside the range 0 to 3 and fall back to the multiplier of
  // index 0, with one error each.
  const std::vector<std::pair<int, float>> cases = {{0, 1}, {1, 1.5f}, {2, 2},
                                                    {3, 3}, {4, 1},    {-1, 1}};
  for (const auto& [index, multiplier] : cases) {
    LogCapture log;
    EXPECT_FLOAT_EQ(LevelDifficulty::DiffMultOf(index), multiplier) << index;
    EXPECT_EQ(log.Errors().size(), index >= 0 && index <= 3 ? 0u : 1u) << index;
  }
}

TEST(LevelDifficulty, SetEnemyStatsWritesTheKindsStatsAndTheArenaBossExtras) {
  World world;
  GameObject& thugObject = world.CreateObject("Thug");
  EnemyControl& thug = thugObject.AddComponent<EnemyControl>();
  GameObject& bossObject = world.CreateObject("Boss");
  EnemyControl& boss = bossObject.AddComponent<EnemyControl>();
  // The thug gets no CharacterControl, so SetEnemyStats must also work on an enemy without one.
  CharacterControl& bossFighter = bossObject.AddComponent<CharacterControl>();
  // This flag decides which set of stats is written, so it has to be set before the call.
  boss._boss = true;

  const LevelDifficulty arena = LevelDifficulty::Compute(8, 1, 0.05f, true, 1.5f, 2);
  arena.SetEnemyStats(thug);
  arena.SetEnemyStats(boss);
  EXPECT_FLOAT_EQ(thug._health, arena.normal.health);
  // One power value serves both punches and kicks.
  EXPECT_FLOAT_EQ(thug._punchPower, arena.normal.power);
  EXPECT_FLOAT_EQ(thug._kickPower, arena.normal.power);
  EXPECT_FLOAT_EQ(thug._weaponTecnique, arena.normal.weaponTechnique);
  EXPECT_FALSE(thug._canPickBanana);
  EXPECT_FLOAT_EQ(boss._health, arena.boss.health);
  EXPECT_FLOAT_EQ(boss._seeDistance, 5);
  EXPECT_TRUE(boss._canPickBanana);
  // Written to a component beside the EnemyControl that was passed in, on the same object.
  EXPECT_TRUE(bossFighter._stayInStage);
}

}  // namespace
}  // namespace kf::test
