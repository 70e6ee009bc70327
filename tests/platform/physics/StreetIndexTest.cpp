#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
      index.Update(static_cast<std::size_t>(i), boxes.back(), bits.back());
    }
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
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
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
      index.Update(i, boxes[i], bits[i]);
    }
    ExpectEveryLookRight(round);
  }
}

TEST_F(StreetIndexTest, BoxesComeAndGoAndTheOthersKeepTheirPlaces) {
  struct Case {
    const char* label;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"two stop taking part",
       [&] {
         for (std::size_t i : {4u, 9u}) {
           bits[i] = 0;
           index.Update(i, boxes[i], 0);
         }
       }},
      {"one takes part again, elsewhere",
       [&] {
         boxes[4] = boxes[4].Moved({0, 0, 30});
         bits[4] = 2;
         index.Update(4, boxes[4], bits[4]);
       }},
      {"a new one comes last",
       [&] {
         boxes.push_back({{-1, 0, 7}, {1, 2, 8}});
         bits.push_back(1);
         index.Update(boxes.size() - 1, boxes.back(), bits.back());
       }},
      {"one in the middle is gone",
       [&] {
         boxes.erase(boxes.begin() + 12);
         bits.erase(bits.begin() + 12);
         index.Remove(12);
       }},
      {"the first, a long one, is gone",
       [&] {
         boxes[0] = {{-1, 0, 0}, {1, 2, 40}};
         index.Update(0, boxes[0], bits[0]);
         boxes.erase(boxes.begin());
         bits.erase(bits.begin());
         index.Remove(0);
       }},
  };
  int round = 0;
  for (const Case& c : cases) {
    c.change();
    SCOPED_TRACE(c.label);
    ExpectEveryLookRight(++round);
  }
}

}  // namespace
}  // namespace kf::test
