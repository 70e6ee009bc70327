#include "platform/core/Random.h"

namespace kf {

// PCG32 (XSH RR): small, fast and the same sequence on every platform, which
// the seeded headless runs rely on.
void Random::Reseed(std::uint64_t seed) {
  state_ = 0;
  increment_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  // With b below a the draw lies in (b, a], mirroring [a, b).
  const bool reversed = b < a;
  const std::int64_t low = reversed ? b : a;
  const std::int64_t span = reversed ? std::int64_t(a) - b : std::int64_t(b) - a;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
  std::uint64_t draw = NextUInt();
  while (draw >= limit) draw = NextUInt();
  const std::int64_t offset = static_cast<std::int64_t>(draw % span);
  return static_cast<int>(reversed ? low + 1 + offset : low + offset);
}

float Random::Range(float a, float b) {
  // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  constexpr float kSteps = 16777215.0f;
  const float unit = static_cast<float>(NextUInt() >> 8u) / kSteps;
  return a + (b - a) * unit;
}

}  // namespace kf
