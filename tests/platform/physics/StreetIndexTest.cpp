#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/physics/StreetIndex.h"

namespace kf::test {
namespace {

// A street of boxes on two layers that move between looks, some far along the
// street, some growing as long as a wall and shrinking back, some leaving: every
// look through the index must see exactly what a look at every box sees.
class StreetIndexTest : public ::testing::Test {
 protected:
  static constexpr int kBoxes = 40;

  StreetIndexTest() {
    for (int i = 0; i < kBoxes; ++i) {
      boxes.push_back(RandomBox());
      bits.push_back(i % 3 == 0 ? 1u : 2u);
    }
    index.Rebuild(boxes, bits);
  }

  Box RandomBox() {
    const float z = std::uniform_real_distribution<float>(-20, 80)(random);
    const float length = std::uniform_int_distribution<int>(0, 9)(random) == 0
                             ? 10.0f
                             : std::uniform_real_distribution<float>(0.1f, 1.5f)(random);
    return {{-1, 0, z}, {1, 2, z + length}};
  }

  // What the index shows that does meet the range (it may show the long boxes
  // anywhere, as callers test each box they are shown), each box once.
  std::vector<int> Seen(float zMin, float zMax, std::uint32_t mask) const {
    std::vector<int> seen;
    index.Visit(zMin, zMax, mask, boxes, bits, [&](int i) { seen.push_back(i); });
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "a box shown twice";
    std::erase_if(seen, [&](int i) {
      const Box& box = boxes[static_cast<std::size_t>(i)];
      return box.max.z < zMin || box.min.z > zMax;
    });
    return seen;
  }

  std::vector<int> Expected(float zMin, float zMax, std::uint32_t mask) const {
    std::vector<int> expected;
    for (int i = 0; i < kBoxes; ++i) {
      const Box& box = boxes[static_cast<std::size_t>(i)];
      if ((bits[static_cast<std::size_t>(i)] & mask) && box.max.z >= zMin && box.min.z <= zMax)
        expected.push_back(i);
    }
    return expected;
  }

  void ExpectEveryLookRight(int round) {
    for (float z = -22; z < 84; z += 1.7f)
      for (const std::uint32_t mask : {1u, 2u, 3u}) {
        ASSERT_EQ(Seen(z, z + 0.5f, mask), Expected(z, z + 0.5f, mask))
            << "round " << round << " at " << z << " mask " << mask;
      }
  }

  std::mt19937 random{7};
  std::vector<Box> boxes;
  std::vector<std::uint32_t> bits;
  StreetIndex index;
};

TEST_F(StreetIndexTest, LooksSeeEveryBoxWhereItIsAfterMovesInPlace) {
  ExpectEveryLookRight(0);
  for (int round = 1; round <= 30; ++round) {
    for (int move = 0; move < 6; ++move) {
      const auto i = std::uniform_int_distribution<std::size_t>(0, kBoxes - 1)(random);
      // Most moves are a step's worth; some go across the whole street, and
      // some stretch a box longer than any short one was.
      const Box far = RandomBox();
      const float step = std::uniform_real_distribution<float>(-0.3f, 0.3f)(random);
      Box stretched = boxes[i];
      stretched.max.z = stretched.min.z + 5;
      boxes[i] = move % 3 == 0 ? far : move == 4 ? stretched : boxes[i].Moved({0, 0, step});
      ASSERT_TRUE(index.Update(i, boxes[i], bits[i]));
    }
    ExpectEveryLookRight(round);
  }
}

TEST_F(StreetIndexTest, BoxesThatStopTakingPartNeedARebuildToComeBack) {
  bits[4] = 0;
  bits[9] = 0;
  index.Rebuild(boxes, bits);
  ExpectEveryLookRight(0);
  bits[4] = 2;
  EXPECT_FALSE(index.Update(4, boxes[4], bits[4]));
  index.Rebuild(boxes, bits);
  EXPECT_TRUE(index.Update(4, boxes[4], bits[4]));
  ExpectEveryLookRight(1);
  EXPECT_FALSE(index.Update(kBoxes, boxes[0], 1));  // a box it never took in
}

}  // namespace
}  // namespace kf::test
