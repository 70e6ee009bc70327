#pragma once
// How a loop level (a replayed map) is made harder than its first round: more
// wave enemies and one more at a time; health, damage and oranges keep their
// factor 1 for now, but stay in the rules so they can be tuned in one place.
#include <string>

namespace kf {

class EnemyControl;

class LoopScaler {
 public:
  static constexpr bool _enabled = true;
  static constexpr float _hpMult = 1.0f;
  static constexpr float _dmgMult = 1.0f;
  static constexpr float _waveCountMult = 1.5f;
  static constexpr int _concurrentBonus = 1;
  static constexpr float _orangeMult = 1.0f;

  static bool IsActive(int level);
  // Health × _hpMult; punch, kick and weapon technique × _dmgMult.
  static void ApplyToEnemy(EnemyControl* enemyControl);
  // 4 → 6, 3 → 4, 1 → 1; 0 or below unchanged.
  static int GetWaveEnemyCount(int baseCount);
  // The level's budget on a loop level, truncated.
  static int ScaleOrangeBudget(int budget);

  // Set-up of an active loop level: its line, naming the map and the factors.
  static std::string LoopLevelLine(int level);
  static void LogLoopLevel(int level);
  // One wave of an active loop level with at least one wave-enemy template:
  // raises the cap by the bonus, logs the wave's line and answers how many
  // wave enemies to create.
  static int ScaleWave(int waveIndex, int templateCount, int& maxSpawnEnemyCount);
};

}  // namespace kf
