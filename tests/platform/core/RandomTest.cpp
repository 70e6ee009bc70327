/*
 * Checks the random source by drawing many times from fixed seeds and judging the results by
 * range, by count or against a second source, so a run gives the same verdict each time.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace kf {

TEST(Random, IntegerRangeExcludesUpperEndAndYieldsLowerWhenEqual) {
  Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(random.Range(0, 5));
  // Comparing whole sets catches both a stray 5 and a value that never came up.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(3, 3), 3);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(-2, -1), -2);
}

TEST(Random, RealRangeIncludesBothEndsInEitherOrder) {
  Random random(11);
  for (int i = 0; i < 2000; ++i) {
    const float up = random.Range(2.5f, 3.25f);
    EXPECT_GE(up, 2.5f);
    EXPECT_LE(up, 3.25f);
    const float down = random.Range(1.0f, -1.0f);
    EXPECT_GE(down, -1.0f);
    EXPECT_LE(down, 1.0f);
  }
  EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, ChanceBelowAndAtMostDifferAtTheEdges) {
  Random random(3);
  int below0 = 0, atMost0 = 0, below100 = 0, atMost99 = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    below0 += random.Chance(0);
    atMost0 += random.ChanceAtMost(0);
    below100 += random.Chance(100);
    atMost99 += random.ChanceAtMost(99);
  }
  EXPECT_EQ(below0, 0);
  // Of 20000 draws about 200 should succeed, so counts from 101 to 399 pass.
  EXPECT_GT(atMost0, kDraws / 200);  // about 1 in 100
  EXPECT_LT(atMost0, kDraws / 50);
  EXPECT_EQ(below100, kDraws);
  EXPECT_EQ(atMost99, kDraws);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // One differing draw in the hundred is enough, since unlike seeds may still agree now and
    // then.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace kf
