#pragma once
// The oranges a level pays out through its enemies: the level's budget from
// the difficulty and the level number, its split over the enemies found at
// set-up, and the pickups an enemy's share drops as. Also the chapter bonus
// of every twelfth level, which is a multiple of the budget.
#include <vector>

namespace kf {

struct OrangeBudget {
  // Integer part of 80 × d plus integer part of 80 × d × 0.05 × (L − 1), each
  // truncated on its own; on an active loop level scaled by the loop factor.
  static int ForLevel(int level, float diffMult);
  // budget ÷ N each, the first (budget mod N) one more; empty without enemies.
  static std::vector<int> Split(int budget, int enemyCount);
  // A share above 5 drops 5 pickups of share ÷ 5, the first (share mod 5) one
  // more; a smaller share drops that many pickups of 1.
  static std::vector<int> PickupValues(int share);
};

// What a finished chapter shows and pays.
struct ChapterCelebration {
  int chapter = 0;    // level ÷ 12, past 8 on loop levels
  int image = 0;      // the chapter's picture, 1 to 8, from the base map
  int nextImage = 0;  // the picture of the chapter that follows
  int reward = 0;     // multiplier × budget, halves to even

  // Whether finishing `level` completes a chapter: a positive multiple of 12.
  static bool CompletesChapter(int level);
  // For a level that completes a chapter (the caller checks the multiplier).
  static ChapterCelebration For(int level, float rewardMult, int levelOrangeCount);
};

}  // namespace kf
