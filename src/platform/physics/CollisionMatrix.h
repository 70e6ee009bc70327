#pragma once
// Which layers collide with which: symmetric, everything collides by default.
#include <array>
#include <cstdint>

#include "platform/physics/Layers.h"

namespace kf {

class CollisionMatrix {
 public:
  CollisionMatrix() { rows_.fill(~0u); }

  void Set(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    SetBit(a, b, collide);
    SetBit(b, a, collide);
  }
  bool Collides(int a, int b) const {
    return Valid(a) && (rows_[Index(a)] & LayerMask::Of(b).value);
  }
  // Every layer that collides with `layer`, as a mask.
  std::uint32_t Row(int layer) const { return Valid(layer) ? rows_[Index(layer)] : 0u; }

 private:
  static bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }
  static std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }
  void SetBit(int row, int column, bool on) {
    const std::uint32_t bit = LayerMask::Of(column).value;
    rows_[Index(row)] = on ? (rows_[Index(row)] | bit) : (rows_[Index(row)] & ~bit);
  }

  std::array<std::uint32_t, Layers::kCount> rows_;
};

}  // namespace kf
