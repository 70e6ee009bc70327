#pragma once
// How strong a level's enemies and crates are, from the chosen difficulty,
// the level number, the special boss arena flag and the remote tuning values.
// Computed once at level set-up; every enemy then takes the stats of its kind.
#include <string>

namespace kf {

class EnemyControl;

// Health, power (punch and kick alike) and weapon technique of one kind of enemy.
struct EnemyStats {
  float health = 0;
  float power = 0;
  float weaponTechnique = 0;
};

struct LevelDifficulty {
  int level = 1;              // the level played, not its base map
  float diffMult = 1;         // d
  float levelValuesMult = 0;  // m
  bool specialBossScene = false;
  float bossLevelHpMult = 1;   // h, 1 outside a special boss arena
  float bossLevelDmgMult = 1;  // g, likewise
  EnemyStats boss;             // with h and g already applied
  EnemyStats normal;
  float dropCrateDamage = 0;  // the crate damage every enemy writes into the layout

  // The smallest share of its difficulty base an enemy keeps when the level
  // factor would take its health (or a damage) to 0 or below.
  static constexpr float kMinimumFactor = 0.1f;

  // From plain values; logs a floored stat with the level and the value.
  static LevelDifficulty Compute(int level, float diffMult, float levelValuesMult,
                                 bool specialBossScene, float bossLevelHpMult,
                                 float bossLevelDmgMult);
  // From the stored difficulty index (0 to 3; outside that logged and Easy)
  // and the remote tuning accessors; writes the difficulty line.
  static LevelDifficulty FromTuning(int level, int difficultyIndex, bool specialBossScene);
  // The difficulty multiplier of a stored index, Easy's for a bad index (logged).
  static float DiffMultOf(int difficultyIndex);

  // "[GamePlayManager] Difficulty: level=10, diffMult=2, levelValuesMult=0.06, ..."
  std::string DifficultyLine() const;
  void LogDifficulty() const;

  const EnemyStats& StatsFor(bool isBoss) const { return isBoss ? boss : normal; }
  // Writes the stats of the enemy's kind (and, for a special arena's boss,
  // sight 5, staying inside the scrolling limits and picking up heal pickups).
  // Loop scaling and the enemy's SetValues follow, by the level.
  void SetEnemyStats(EnemyControl& enemy) const;
};

// x = base × d, then x + x × m × (L − k), in single precision. A result of 0
// or below is floored to x × kMinimumFactor with an error line naming the
// level, the stat and the value.
float ScaledStat(float base, float diffMult, float levelValuesMult, int level, int k,
                 const char* statName);

}  // namespace kf
