/*
 * Raises a loop level's enemies, waves and orange budget by the constant factors of the header.
 * Apart from IsActive, no method checks the level, so the caller asks IsActive first and scales
 * only when it agrees. ScaleWave gets its count from GetWaveEnemyCount.
 */
#include "level/LoopScaler.h"

#include <algorithm>
#include <cmath>

#include "fighters/EnemyControl.h"
#include "level/LoopLevel.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace kf {

bool LoopScaler::IsActive(int level) { return _enabled && LoopLevel::IsLoopLevel(level); }

void LoopScaler::ApplyToEnemy(EnemyControl* enemyControl) {
  if (!enemyControl) {
    Log::Error("[LoopScaler] ApplyToEnemy: enemyControl is null");
    return;
  }
  // Multiplies the enemy's values in place, so a second call on the same enemy would compound any
  // factor other than 1.
  enemyControl->_health *= _hpMult;
  enemyControl->_punchPower *= _dmgMult;
  enemyControl->_kickPower *= _dmgMult;
  enemyControl->_weaponTecnique *= _dmgMult;
}

int LoopScaler::GetWaveEnemyCount(int baseCount) {
  if (baseCount <= 0) return baseCount;
  const float scaled = _waveCountMult * static_cast<float>(baseCount);
  // 3 × 1.5 = 4.5 floors to 4; the max keeps a factor tuned below 1 from shrinking the wave.
  return std::max(baseCount, static_cast<int>(std::floor(scaled)));
}

int LoopScaler::ScaleOrangeBudget(int budget) {
  const float scaled = static_cast<float>(budget) * _orangeMult;
  return static_cast<int>(scaled);
}

std::string LoopScaler::LoopLevelLine(int level) {
  return "[GamePlayManager] Loop level " + std::to_string(level) + " → base map " +
         std::to_string(LoopLevel::GetBaseLevel(level)) + ", loop " +
         std::to_string(LoopLevel::GetLoopIndex(level)) + ", hp x" + ShortestText(_hpMult) +
         ", dmg x" + ShortestText(_dmgMult) + ", waveCount x" + ShortestText(_waveCountMult) +
         ", concurrent +" + std::to_string(_concurrentBonus);
}

void LoopScaler::LogLoopLevel(int level) { Log::Info(LoopLevelLine(level)); }

int LoopScaler::ScaleWave(int waveIndex, int templateCount, int& maxSpawnEnemyCount) {
  const int count = GetWaveEnemyCount(templateCount);
  // Adds to the caller's own cap, so call this once per wave.
  maxSpawnEnemyCount += _concurrentBonus;
  Log::Info("[GamePlayManager] Wave " + std::to_string(waveIndex) + ": waveEnemies " +
            std::to_string(templateCount) + " → " + std::to_string(count) + ", maxSpawn " +
            std::to_string(maxSpawnEnemyCount));
  return count;
}

}  // namespace kf
