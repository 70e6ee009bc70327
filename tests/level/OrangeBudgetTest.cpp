// The level's oranges: its budget, the shares of its enemies, the pickups a
// share drops as, and the chapter bonus every twelfth level.
#include <gtest/gtest.h>

#include "level/OrangeBudget.h"

namespace kf {
namespace {

// Pins the whole-number arithmetic of the orange rewards. A level's budget is split into one share
// for each enemy, and a share is split again into pickups. The tests call each step on its own,
// but their numbers follow on: level 10 has 116 oranges, 23 enemies get 6 or 5 of them, and a
// share of 6 drops as five pickups. The chapter bonus is separate and multiplies a given budget.
TEST(OrangeBudget, GrowsWithDifficultyAndLevelEachPartTruncatedOnItsOwn) {
  struct Case {
    int level;
    float diffMult;
    int budget;
  };
  // The base is 80 times the multiplier, and each level after the first adds 5% of that base:
  // level 10 at x1 gives 80 + 80 × 0.05 × 9 = 116.
  for (const Case& c : {Case{1, 1.5f, 120}, Case{10, 1, 116}, Case{12, 1, 124}, Case{2, 1.5f, 126},
                        // 80 × 1.5 × 0.05 × 3 = 18; 240 × 0.05 × 7 = 84
                        Case{4, 1.5f, 138}, Case{8, 3, 324},
                        // a loop level keeps its budget (the loop factor is 1)
                        Case{97, 1, 80 + 384}}) {
    EXPECT_EQ(OrangeBudget::ForLevel(c.level, c.diffMult), c.budget)
        << "level " << c.level << " d " << c.diffMult;
  }
}

TEST(OrangeBudget, SplitGivesTheRemainderToTheFirstEnemies) {
  // 116 is 23 × 5 + 1, so exactly one enemy gets an extra orange and no orange is lost.
  const std::vector<int> shares = OrangeBudget::Split(116, 23);
  ASSERT_EQ(shares.size(), 23u);
  EXPECT_EQ(shares[0], 6);
  for (std::size_t i = 1; i < shares.size(); ++i) EXPECT_EQ(shares[i], 5) << i;
  EXPECT_EQ(OrangeBudget::Split(10, 3), (std::vector<int>{4, 3, 3}));
  // Zero enemies must be handled before any division by the count.
  EXPECT_TRUE(OrangeBudget::Split(120, 0).empty()) << "no enemies, nothing split";
}

TEST(OrangeBudget, AShareDropsAtMostFivePickups) {
  EXPECT_EQ(OrangeBudget::PickupValues(6), (std::vector<int>{2, 1, 1, 1, 1}));
  EXPECT_EQ(OrangeBudget::PickupValues(5), (std::vector<int>{1, 1, 1, 1, 1}));
  // 11 is 5 × 2 + 1, so the first pickup takes the odd orange. A share below five, as in the next
  // check, drops one pickup for each orange.
  EXPECT_EQ(OrangeBudget::PickupValues(11), (std::vector<int>{3, 2, 2, 2, 2}));
  EXPECT_EQ(OrangeBudget::PickupValues(2), (std::vector<int>{1, 1}));
  EXPECT_TRUE(OrangeBudget::PickupValues(0).empty());
}

TEST(ChapterCelebration, ChapterImagesFollowTheBaseMapAndTheRewardRoundsHalvesToEven) {
  struct Case {
    int level;
    float mult;
    int budget;
    ChapterCelebration expected;
  };
  // The chapter is level / 12 and its image wraps after eight: level 108 is chapter 9 with image
  // 1, and level 96 shows image 8 with image 1 next. Exact halves go to the even neighbour: 2.5 ×
  // 149 = 372.5 gives 372, while 0.5 × 747 = 373.5 gives 374.
  for (const Case& c : {Case{12, 3, 124, {1, 1, 2, 372}}, Case{96, 3, 100, {8, 8, 1, 300}},
                        Case{108, 3, 100, {9, 1, 2, 300}}, Case{24, 2.5f, 149, {2, 2, 3, 372}},
                        Case{36, 3.5f, 107, {3, 3, 4, 374}}, Case{48, 0.5f, 747, {4, 4, 5, 374}}}) {
    const ChapterCelebration got = ChapterCelebration::For(c.level, c.mult, c.budget);
    EXPECT_EQ(got.chapter, c.expected.chapter) << c.level;
    EXPECT_EQ(got.image, c.expected.image) << c.level;
    EXPECT_EQ(got.nextImage, c.expected.nextImage) << c.level;
    EXPECT_EQ(got.reward, c.expected.reward)
        << c.level << " (" << c.mult << " x " << c.budget << ")";
  }
}

}  // namespace
}  // namespace kf
