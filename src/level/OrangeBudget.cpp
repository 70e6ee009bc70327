/*
 * Turns a level and its difficulty into whole numbers of oranges: the level's budget, then each
 * enemy's share, then the values of the pickups. Both splits hand out the remainder one by one, so
 * no orange is lost to rounding.
 */
#include "level/OrangeBudget.h"

#include "level/LoopLevel.h"
#include "level/LoopScaler.h"
#include "platform/core/NumberText.h"
#include "progression/Config.h"

namespace kf {
namespace {

constexpr int kLevelsPerChapter = 12;
constexpr int kChapterImages = 8;

}  // namespace

int OrangeBudget::ForLevel(int level, float diffMult) {
  const float base = Config::LevelOrangeCount * diffMult;
  const float growth = base * Config::LevelOrangeMultiplyer * static_cast<float>(level - 1);
  // Level 10 at d = 2: 160 + 160 × 0.05 × 9 = 160 + 72 = 232.
  const int budget = static_cast<int>(base) + static_cast<int>(growth);
  return LoopScaler::IsActive(level) ? LoopScaler::ScaleOrangeBudget(budget) : budget;
}

std::vector<int> OrangeBudget::Split(int budget, int enemyCount) {
  std::vector<int> shares;
  if (enemyCount <= 0) return shares;
  shares.assign(enemyCount, budget / enemyCount);
  // 10 oranges over 4 enemies give 3, 3, 2, 2.
  for (int i = 0; i < budget % enemyCount; ++i) ++shares[i];
  return shares;
}

std::vector<int> OrangeBudget::PickupValues(int share) {
  constexpr int most = Config::MaximumSpawnOrangeCount;
  if (share <= most) return std::vector<int>(share > 0 ? share : 0, 1);
  // A share of 13 becomes 3, 3, 3, 2, 2.
  std::vector<int> values(most, share / most);
  for (int i = 0; i < share % most; ++i) ++values[i];
  return values;
}

bool ChapterCelebration::CompletesChapter(int level) {
  return level > 0 && level % kLevelsPerChapter == 0;
}

ChapterCelebration ChapterCelebration::For(int level, float rewardMult, int levelOrangeCount) {
  ChapterCelebration celebration;
  celebration.chapter = level / kLevelsPerChapter;
  // Level 108 replays map 12, so its chapter is 9 but its picture is 1.
  celebration.image = (LoopLevel::GetBaseLevel(level) - 1) / kLevelsPerChapter + 1;
  // Picture 8 wraps to 1.
  celebration.nextImage = celebration.image % kChapterImages + 1;
  // The product in single precision, as every tuning value is.
  celebration.reward = RoundHalfEvenToInt(rewardMult * static_cast<float>(levelOrangeCount));
  return celebration;
}

}  // namespace kf
