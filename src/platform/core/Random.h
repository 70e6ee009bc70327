#pragma once
// The world's one seeded generator. The ranges are the game's own:
//   Range(int a, int b)     integers in [a, b); a when a equals b
//   Range(float a, float b) reals in [a, b], both ends included, either order
//   Chance(p)               an integer draw from [0, 100) is below p
//   ChanceAtMost(p)         the same draw is at most p (0 still passes 1 in 100)
#include <cstdint>

namespace kf {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Reseed(seed); }
  void Reseed(std::uint64_t seed);

  int Range(int a, int b);
  float Range(float a, float b);
  bool Chance(int percent) { return percent > Range(0, 100); }
  bool ChanceAtMost(int percent) { return Range(0, 100) <= percent; }
  // Even odds, for the game's many coin flips.
  bool CoinFlip() { return Range(0, 2) == 0; }

  std::uint32_t NextUInt();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace kf
