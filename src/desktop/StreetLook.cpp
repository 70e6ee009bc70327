/*
 * Builds a street as one list of boxes, each a matrix and a colour. The chapter picks the colours,
 * then the road and both sidewalks are laid, and a walk along z puts up building fronts on the far
 * side alone. Their sizes and walls come from a sequence seeded by the chapter, so the same
 * arguments give the same street.
 */
#include "desktop/StreetLook.h"

#include <array>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

namespace kf {
namespace {

// The table below fills these by position, so the order of the fields matters.
struct ChapterColours {
  glm::vec4 asphalt, sidewalk, wallA, wallB, wallC;
};

// Eight looks, as the chapters' pictures cycle through eight.
constexpr std::array<ChapterColours, 8> kChapters = {{
    {{0.22f, 0.22f, 0.24f, 1},
     {0.55f, 0.53f, 0.5f, 1},
     {0.62f, 0.32f, 0.24f, 1},
     {0.7f, 0.6f, 0.45f, 1},
     {0.4f, 0.45f, 0.5f, 1}},
    {{0.25f, 0.24f, 0.22f, 1},
     {0.6f, 0.58f, 0.52f, 1},
     {0.75f, 0.7f, 0.55f, 1},
     {0.5f, 0.35f, 0.25f, 1},
     {0.35f, 0.5f, 0.45f, 1}},
    {{0.2f, 0.21f, 0.25f, 1},
     {0.5f, 0.52f, 0.56f, 1},
     {0.3f, 0.35f, 0.5f, 1},
     {0.55f, 0.55f, 0.6f, 1},
     {0.7f, 0.5f, 0.3f, 1}},
    {{0.24f, 0.2f, 0.2f, 1},
     {0.58f, 0.5f, 0.48f, 1},
     {0.55f, 0.2f, 0.2f, 1},
     {0.8f, 0.75f, 0.65f, 1},
     {0.3f, 0.3f, 0.3f, 1}},
    {{0.21f, 0.23f, 0.21f, 1},
     {0.52f, 0.56f, 0.5f, 1},
     {0.35f, 0.5f, 0.3f, 1},
     {0.65f, 0.65f, 0.5f, 1},
     {0.45f, 0.35f, 0.3f, 1}},
    {{0.18f, 0.18f, 0.2f, 1},
     {0.45f, 0.45f, 0.48f, 1},
     {0.25f, 0.25f, 0.3f, 1},
     {0.6f, 0.3f, 0.5f, 1},
     {0.3f, 0.55f, 0.6f, 1}},
    {{0.26f, 0.24f, 0.2f, 1},
     {0.65f, 0.6f, 0.5f, 1},
     {0.8f, 0.6f, 0.35f, 1},
     {0.6f, 0.45f, 0.3f, 1},
     {0.75f, 0.7f, 0.6f, 1}},
    {{0.2f, 0.2f, 0.22f, 1},
     {0.5f, 0.5f, 0.5f, 1},
     {0.45f, 0.45f, 0.45f, 1},
     {0.6f, 0.25f, 0.2f, 1},
     {0.35f, 0.4f, 0.55f, 1}},
}};

// Scales first, then moves: a unit cube about the origin ends up `size` large around `center`.
glm::mat4 Block(vec3 center, vec3 size) {
  return glm::scale(glm::translate(glm::mat4(1.0f), center), size);
}

// A small fixed sequence, so that the fronts differ along the street.
struct Varying {
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

}  // namespace

std::vector<StreetBox> MakeStreetLook(const RoadExtent& road, int chapter, int farSide) {
  // The second remainder keeps the index in range below chapter 1: chapter 9 gives 0, chapter 0
  // gives -1 and then 7.
  const ChapterColours& colours = kChapters[static_cast<std::size_t>((chapter - 1) % 8 + 8) % 8];
  std::vector<StreetBox> boxes;
  const float length = road.maxZ - road.minZ;
  const float middleZ = (road.minZ + road.maxZ) / 2;
  const float y = road.topY;
  boxes.push_back(
      {Block({(road.minX + road.maxX) / 2, y - 0.5f, middleZ}, {road.maxX - road.minX, 1, length}),
       colours.asphalt});
  // Lane marks down the middle.
  for (float z = road.minZ; z < road.maxZ; z += 4)
    boxes.push_back({Block({(road.minX + road.maxX) / 2, y + 0.02f, z + 1}, {0.12f, 0.02f, 2}),
                     {0.85f, 0.8f, 0.5f, 1}});
  constexpr float kSidewalk = 3;
  constexpr float kKerb = 0.15f;
  // The near sidewalk runs on under the camera, so that no sky shows below it.
  constexpr float kNearSidewalk = 14;
  // `farSide` has to be 1 or -1: it is compared with `side` here and used as a direction below.
  for (const float side : {-1.0f, 1.0f}) {
    const float edge = side > 0 ? road.maxX : road.minX;
    const float width = side == farSide ? kSidewalk : kNearSidewalk;
    // Top at y + 0.15, bottom at y - 1, level with the underside of the asphalt.
    boxes.push_back({Block({edge + side * width / 2, y + kKerb / 2 - 0.5f, middleZ},
                           {width, 1 + kKerb, length}),
                     colours.sidewalk});
    boxes.push_back(
        {Block({edge + side * 0.1f, y + kKerb / 2 + 0.03f, middleZ}, {0.2f, kKerb + 0.06f, length}),
         {0.75f, 0.74f, 0.7f, 1}});
  }
  const float frontX = (farSide > 0 ? road.maxX : road.minX) + farSide * kSidewalk;
  const std::array<glm::vec4, 3> walls = {colours.wallA, colours.wallB, colours.wallC};
  // Seeded by the unwrapped chapter: 1 and 9 share colours but not fronts.
  Varying vary{static_cast<std::uint32_t>(chapter) * 7919u + 17u};
  // Only a front's start is checked, so the last one may run past maxZ.
  for (float z = road.minZ; z < road.maxZ;) {
    const float width = 5 + vary.Next() * 5;
    const float height = 5 + vary.Next() * 9;
    // The factor just under 3 keeps the index at 0 to 2. Another draw added in this loop would
    // change every later front.
    const glm::vec4 wall = walls[static_cast<std::size_t>(vary.Next() * 2.999f)];
    const float depth = 6;
    boxes.push_back({Block({frontX + farSide * depth / 2, y + height / 2, z + width / 2},
                           {depth, height, width - 0.2f}),
                     wall});
    // Windows: dark panes a little out of the wall, a door at street level.
    for (float wy = y + 3; wy + 1.2f < y + height; wy += 2.5f)
      for (float wz = z + 1; wz + 1 < z + width; wz += 1.8f)
        boxes.push_back({Block({frontX - farSide * 0.02f, wy, wz + 0.5f}, {0.06f, 1.2f, 0.9f}),
                         {0.15f, 0.2f, 0.28f, 1}});
    // The door ends at y + 2.2, below the lowest panes, which start at y + 2.4.
    boxes.push_back(
        {Block({frontX - farSide * 0.02f, y + 1.1f, z + width / 2}, {0.06f, 2.2f, 1.2f}),
         wall * glm::vec4(0.45f, 0.45f, 0.45f, 1)});
    z += width;
  }
  return boxes;
}

}  // namespace kf
