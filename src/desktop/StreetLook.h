#pragma once
// The street around the walkable road: sidewalks and kerbs on both sides and
// a row of building fronts on the far side, in the colours of the level's
// chapter. Made once per road and chapter (the fronts vary by a fixed seed,
// so a street looks the same every time it is played).
#include <vector>

#include "platform/core/Math.h"

namespace kf {

class BoxBatch;

struct StreetBox {
  glm::mat4 placement;
  glm::vec4 color;
};

struct RoadExtent {
  float minX = -4, maxX = 4;     // across the street
  float minZ = -50, maxZ = 110;  // along it
  float topY = 0;
};

// `farSide` is +1 when the buildings stand at +x (the camera looks from −x), −1 else.
std::vector<StreetBox> MakeStreetLook(const RoadExtent& road, int chapter, int farSide);

}  // namespace kf
