#pragma once
// The boxes of the busy brawl frame's street, built once through the engine's
// physics and once by the plain layer beside it, so that both do the same work:
// the ground and two walls, 31 fighters, 6 crates standing still and 6 bats
// lying about.
#include <vector>

#include "platform/core/Math.h"

namespace kf::bench {

enum class BrawlBoxKind { Still, Kinematic, Dynamic };

struct BrawlBox {
  const char* name = "";
  const char* layer = "";
  vec3 position{0.0f};
  vec3 size{1.0f};
  vec3 center{0.0f};
  BrawlBoxKind kind = BrawlBoxKind::Still;
  bool fighter = false;
};

inline constexpr int kBrawlFighters = 31;
inline constexpr float kBrawlStep = 0.02f;
// What every fighter asks in a frame: a hit box ahead of it and two rays down.
inline constexpr vec3 kBrawlHitBoxOffset{0, 1, 0.75f};
inline constexpr vec3 kBrawlHitBoxHalf{0.5f, 1.7f, 0.75f};
inline constexpr float kBrawlGroundRayLift = 0.2f;
inline constexpr float kBrawlRayLength = 10;
// The fighters' walk, between steps, back and forth.
inline constexpr float kBrawlWalk = 0.05f;

inline std::vector<BrawlBox> BrawlStreetBoxes() {
  using enum BrawlBoxKind;
  std::vector<BrawlBox> boxes{
      {"Ground", "Environment", {0, -0.5f, 50}, {12, 1, 120}, {}, Still},
      {"WallUp", "Environment", {-6.5f, 2, 50}, {1, 4, 120}, {}, Still},
      {"WallDown", "Environment", {6.5f, 2, 50}, {1, 4, 120}, {}, Still},
  };
  for (int i = 0; i < kBrawlFighters; ++i)
    boxes.push_back(
        {i == 0 ? "Player" : "Enemy",
         i == 0 ? "Player" : "Enemy",
         {-3.0f + 3.0f * static_cast<float>(i % 3), 0, 1.5f * static_cast<float>(i / 3)},
         {0.8f, 1.8f, 0.6f},
         {0, 0.9f, 0},
         Dynamic,
         true});
  for (int i = 0; i < 6; ++i)
    boxes.push_back({"Crate",
                     "DestroyableObject",
                     {4.5f, 0.5f, 3.0f * static_cast<float>(i)},
                     vec3(1),
                     {},
                     Kinematic});
  for (int i = 0; i < 6; ++i)
    boxes.push_back({"Bat",
                     "Item",
                     {-4.5f, 0.1f, 1.0f + 3.0f * static_cast<float>(i)},
                     {0.2f, 0.2f, 1},
                     {},
                     Dynamic});
  return boxes;
}

}  // namespace kf::bench
