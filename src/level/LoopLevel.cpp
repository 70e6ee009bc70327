/*
 * Wraps level numbers past the last designed map back onto the maps.
 */
#include "level/LoopLevel.h"

#include "progression/Config.h"

namespace kf {

bool LoopLevel::IsLoopLevel(int level) { return level > Config::CityBaseLevelCount; }

int LoopLevel::GetBaseLevel(int level) {
  if (level <= Config::CityBaseLevelCount) return level;
  // Counting from 0 keeps level 192 on map 96, not 0.
  return (level - 1) % Config::CityBaseLevelCount + 1;
}

int LoopLevel::GetLoopIndex(int level) {
  if (level <= 0) return 0;
  return (level - 1) / Config::CityBaseLevelCount;
}

}  // namespace kf
