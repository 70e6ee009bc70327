/*
 * Works out how strong a level's enemies and falling crates are from the level number, a
 * difficulty multiplier and a growth multiplier. FromTuning collects the multipliers and calls
 * Compute, which sends each base value through ScaledStat and keeps the inputs beside the results
 * for the log line. SetEnemyStats then copies the boss or the normal set onto one enemy, so it
 * needs a result that has been computed first.
 */
#include "level/LevelDifficulty.h"

#include <string>

#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "progression/Config.h"
#include "progression/UpgradeEconomy.h"

namespace kf {
namespace {

// Base values and the level each kind's growth starts from (k).
struct StatBase {
  float base;
  // At this level the growth is zero and the stat is just base times difficulty; below it the stat
  // shrinks.
  int k;
};
struct KindBase {
  StatBase health, power, weaponTechnique;
};

constexpr KindBase kSpecialArenaBoss{
    {Config::SPBossHealth, 4}, {Config::SPBossPower, 4}, {Config::SPBossWeaponTeqnique, 4}};
constexpr KindBase kBoss{
    {Config::BossHealth, 1}, {Config::BossPower, 1}, {Config::BossWeaponTeqnique, 1}};
// Only health has its own base and a later start here. At level 12 it has not grown at all, while
// power and weapon technique already have 11 levels of growth.
constexpr KindBase kSpecialArenaEnemy{{Config::ArcadeLevelFixedEnemyHealth, 12},
                                      {Config::EnemyPower, 1},
                                      {Config::EnemyWeaponTeqnique, 1}};
constexpr KindBase kEnemy{
    {Config::EnemyHealth, 1}, {Config::EnemyPower, 1}, {Config::EnemyWeaponTeqnique, 1}};

// The kind's name serves only the error message. The joined strings live until the whole return
// expression is done, so their c_str() pointers hold during the calls.
EnemyStats Scale(const KindBase& kind, const char* kindName, float d, float m, int level) {
  const std::string name(kindName);
  return {ScaledStat(kind.health.base, d, m, level, kind.health.k, (name + " health").c_str()),
          ScaledStat(kind.power.base, d, m, level, kind.power.k, (name + " power").c_str()),
          ScaledStat(kind.weaponTechnique.base, d, m, level, kind.weaponTechnique.k,
                     (name + " weapon technique").c_str())};
}

}  // namespace

// Linear growth: base 100, difficulty 1.5, growth 0.1, level 5 and k 1 give x 150, 15 per level,
// growth 60 and a result of 210.
float ScaledStat(float base, float diffMult, float levelValuesMult, int level, int k,
                 const char* statName) {
  // One rounding per operation, as the game has always computed it.
  const float x = base * diffMult;
  const float perLevel = x * levelValuesMult;
  const float growth = perLevel * static_cast<float>(level - k);
  const float value = x + growth;
  // Low levels under a high k can bring the sum to 0 or below. With x 100, growth 0.5, level 1 and
  // k 4 it is 100 - 150 = -50, and the floor is used instead.
  if (value > 0) return value;
  // Only for the message; the result does not depend on this second way of computing it.
  const float factor = 1.0f + levelValuesMult * static_cast<float>(level - k);
  Log::Error("[GamePlayManager] Level " + std::to_string(level) + ": " + statName + " factor " +
             ShortestText(factor) + " is 0 or below — floored to " +
             ShortestText(LevelDifficulty::kMinimumFactor));
  return x * LevelDifficulty::kMinimumFactor;
}

LevelDifficulty LevelDifficulty::Compute(int level, float diffMult, float levelValuesMult,
                                         bool specialBossScene, float bossLevelHpMult,
                                         float bossLevelDmgMult) {
  LevelDifficulty result;
  result.level = level;
  result.diffMult = diffMult;
  result.levelValuesMult = levelValuesMult;
  result.specialBossScene = specialBossScene;
  // Outside the boss scene the multipliers passed in are ignored and kept as 1, so the log line
  // shows what was really applied.
  result.bossLevelHpMult = specialBossScene ? bossLevelHpMult : 1.0f;
  result.bossLevelDmgMult = specialBossScene ? bossLevelDmgMult : 1.0f;
  if (specialBossScene) {
    result.boss = Scale(kSpecialArenaBoss, "special arena boss", diffMult, levelValuesMult, level);
    result.normal =
        Scale(kSpecialArenaEnemy, "special arena enemy", diffMult, levelValuesMult, level);
    // The arena's multipliers apply to its normal enemies as well as to the boss, and on top of a
    // floored stat. Weapon technique goes with damage, not with health.
    for (EnemyStats* stats : {&result.boss, &result.normal}) {
      stats->health *= result.bossLevelHpMult;
      stats->power *= result.bossLevelDmgMult;
      stats->weaponTechnique *= result.bossLevelDmgMult;
    }
  } else {
    result.boss = Scale(kBoss, "boss", diffMult, levelValuesMult, level);
    result.normal = Scale(kEnemy, "enemy", diffMult, levelValuesMult, level);
  }
  // The crate grows from level 1 like a normal enemy.
  result.dropCrateDamage =
      ScaledStat(Config::DropCrateDamage, diffMult, levelValuesMult, level, 1, "crate damage");
  return result;
}

// An index outside the table falls back to its first entry with an error line, so a bad index
// cannot read past the table.
float LevelDifficulty::DiffMultOf(int difficultyIndex) {
  if (difficultyIndex < 0 ||
      difficultyIndex >= static_cast<int>(Config::DiffucultyMultiplayers.size())) {
    Log::Error("[GamePlayManager] Difficulty index " + std::to_string(difficultyIndex) +
               " is not 0 to 3 — playing Easy");
    return Config::DiffucultyMultiplayers[0];
  }
  return Config::DiffucultyMultiplayers[static_cast<size_t>(difficultyIndex)];
}

LevelDifficulty LevelDifficulty::FromTuning(int level, int difficultyIndex, bool specialBossScene) {
  const float d = DiffMultOf(difficultyIndex);
  const float m = UpgradeEconomy::GetLevelValuesMultiplier();
  // The boss multipliers are looked up only for a boss scene; 1 leaves the stats as they are.
  const float h = specialBossScene ? UpgradeEconomy::GetBossLevelHpMult() : 1.0f;
  const float g = specialBossScene ? UpgradeEconomy::GetBossLevelDmgMult() : 1.0f;
  LevelDifficulty result = Compute(level, d, m, specialBossScene, h, g);
  result.LogDifficulty();
  return result;
}

std::string LevelDifficulty::DifficultyLine() const {
  return "[GamePlayManager] Difficulty: level=" + std::to_string(level) +
         ", diffMult=" + ShortestText(diffMult) +
         ", levelValuesMult=" + ShortestText(levelValuesMult) +
         ", specialBossScene=" + (specialBossScene ? "True" : "False") +
         ", bossLevelHpMult=" + ShortestText(bossLevelHpMult) +
         ", bossLevelDmgMult=" + ShortestText(bossLevelDmgMult);
}

void LevelDifficulty::LogDifficulty() const { Log::Info(DifficultyLine()); }

// Overwrites the enemy's values, so a second call does not scale them twice. Punch and kick share
// one power.
void LevelDifficulty::SetEnemyStats(EnemyControl& enemy) const {
  const EnemyStats& stats = StatsFor(enemy._boss);
  enemy._health = stats.health;
  enemy._punchPower = stats.power;
  enemy._kickPower = stats.power;
  enemy._weaponTecnique = stats.weaponTechnique;
  if (specialBossScene && enemy._boss) {
    // The same distance as kSpecialBossSight in the wave code, where SetWave sets it for still
    // enemies; SpawnEnemy gives those entering from the edges 50 instead.
    enemy._seeDistance = 5;
    enemy._canPickBanana = true;
    if (auto* fighter = enemy.GetComponent<CharacterControl>()) fighter->_stayInStage = true;
  }
}

}  // namespace kf
