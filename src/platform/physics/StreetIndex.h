#pragma once
// Finds the boxes that may meet a range along the street (z) without looking
// at all of them: boxes sorted by where they start, and the few long ones (the
// ground, the walls) kept aside. Fighters spread out along the street, so a
// hit box or a ray near one fighter sees only its neighbours.
#include <cstdint>
#include <vector>

#include "platform/physics/Box.h"

namespace kf {

class StreetIndex {
 public:
  StreetIndex();
  // Room for this many boxes, so that rebuilding allocates nothing.
  void Reserve(std::size_t boxes);

  // Takes in the boxes (bits 0 for boxes that take no part). `reorder` after
  // boxes were added or removed; otherwise the last order is sorted again,
  // which costs little when things moved a little.
  void Rebuild(const std::vector<Box>& boxes, const std::vector<std::uint32_t>& bits, bool reorder);

  // Calls visit(index) for every box on `mask` whose reach along the street
  // meets [zMin, zMax], in no particular order.
  template <typename Visitor>
  void Visit(float zMin, float zMax, std::uint32_t mask, const std::vector<Box>& boxes,
             const std::vector<std::uint32_t>& bits, Visitor visit) const {
    for (int index : long_)
      if (bits[static_cast<std::size_t>(index)] & mask) visit(index);
    for (std::size_t k = FirstStartingFrom(zMin - longestShort_);
         k < order_.size() && starts_[k] <= zMax; ++k) {
      const auto index = static_cast<std::size_t>(order_[k]);
      if ((bits[index] & mask) && !IsLong(boxes[index]) && boxes[index].max.z >= zMin)
        visit(order_[k]);
    }
  }

 private:
  static bool IsLong(const Box& box);
  std::size_t FirstStartingFrom(float z) const;

  std::vector<int> order_;     // every box, by where it starts along the street
  std::vector<float> starts_;  // min.z of order_[k]
  std::vector<int> long_;      // live long boxes, in creation order
  float longestShort_ = 0;     // the longest reach of the others
};

}  // namespace kf
