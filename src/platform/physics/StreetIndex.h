#pragma once
// Finds the boxes that may meet a range along the street (z) without looking
// at all of them: boxes sorted by where they start, and the few long ones (the
// ground, the walls) kept aside. Fighters spread out along the street, so a
// hit box or a ray near one fighter sees only its neighbours.
//
// The order is kept from step to step: a box that moved is put back in its
// place among its neighbours, and one that comes or goes is put in or taken
// out; nothing sorts the whole street again.
#include <cstdint>
#include <vector>

#include "platform/physics/Box.h"

namespace kf {

class StreetIndex {
 public:
  StreetIndex();
  // Room for this many boxes, so that taking them in allocates nothing.
  void Reserve(std::size_t boxes);

  // Box `index` now lies at `box` on `bits`: it moves to its place, comes in
  // (a new box, or one that begins to take part) or, with bits 0, leaves.
  void Update(std::size_t index, const Box& box, std::uint32_t bits) {
    // Every box is told after every step; most stand where they stood, and
    // most of the others moved a little, staying between their neighbours.
    if (index < where_.size()) {
      const int k = where_[index];
      if (k < 0 && !bits) return;
      if (k >= 0 && bits && KeepsReach(index, box, bits)) {
        const auto at = static_cast<std::size_t>(k);
        const float start = box.min.z;
        if (starts_[at] == start) return;
        if ((at == 0 || starts_[at - 1] <= start) &&
            (at + 1 == starts_.size() || start <= starts_[at + 1])) {
          starts_[at] = start;
          return;
        }
      }
    }
    PutInPlace(index, box, bits);
  }
  // Box `index` is gone, and the boxes after it are numbered one lower.
  void Remove(std::size_t index);

  // Calls visit(index) for every box on `mask` whose reach along the street
  // meets [zMin, zMax], in no particular order.
  template <typename Visitor>
  void Visit(float zMin, float zMax, std::uint32_t mask, const std::vector<Box>& boxes,
             const std::vector<std::uint32_t>& bits, Visitor visit) const {
    if (mask & longBits_)
      for (int index : long_)
        if (bits[static_cast<std::size_t>(index)] & mask) visit(index);
    if (!(mask & shortBits_)) return;  // a ray for the ground, among fighters
    for (std::size_t k = FirstStartingFrom(zMin - longestShort_);
         k < order_.size() && starts_[k] <= zMax; ++k) {
      const auto index = static_cast<std::size_t>(order_[k]);
      if ((bits[index] & mask) && !isLong_[index] && boxes[index].max.z >= zMin) visit(order_[k]);
    }
  }

 private:
  // Longer than this along the street: looked at by every query.
  static constexpr float kLongBox = 6.0f;
  static bool IsLong(const Box& box) { return box.max.z - box.min.z > kLongBox; }
  // The box stays on the same side of the long and short ones, within what
  // the index already allows for.
  bool KeepsReach(std::size_t index, const Box& box, std::uint32_t bits) const {
    if (isLong_[index]) return IsLong(box) && (longBits_ & bits) == bits;
    return !IsLong(box) && box.max.z - box.min.z <= longestShort_ && (shortBits_ & bits) == bits;
  }
  void PutInPlace(std::size_t index, const Box& box, std::uint32_t bits);
  std::size_t FirstStartingFrom(float z) const;
  std::size_t MoveDownIntoPlace(std::size_t k);
  void MoveUpIntoPlace(std::size_t k);
  void Insert(std::size_t index, const Box& box);
  void Erase(std::size_t index);
  void NoteReach(std::size_t index, const Box& box, std::uint32_t bits);
  void Place(std::size_t k, int index, float start);

  std::vector<int> order_;     // the boxes taken in, by where they start along the street
  std::vector<float> starts_;  // min.z of order_[k]
  std::vector<int> where_;     // k of each box in order_, -1 when not taken in
  std::vector<char> isLong_;   // each box: kept in long_
  std::vector<int> long_;      // the long boxes taken in
  // At least the longest reach of the others and every layer among them (a
  // box that moves or leaves only ever widens these: they bound the search).
  float longestShort_ = 0;
  std::uint32_t shortBits_ = 0;
  std::uint32_t longBits_ = 0;
};

}  // namespace kf
