/*
 * Finds where a ray enters a box by narrowing, axis by axis, the stretch of the ray that lies
 * between the box's faces.
 */
#include "platform/physics/Box.h"

#include <cmath>
#include <utility>

namespace kf {

bool RayEntersBox(vec3 origin, vec3 direction, float maxDistance, const Box& box, RayEntry& entry) {
  float enter = -INFINITY;
  float exit = INFINITY;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = direction[axis];
    const float o = origin[axis];
    // A ray parallel to these faces never crosses them, so it must already lie between them;
    // dividing by zero is avoided.
    if (d == 0.0f) {
      if (o < box.min[axis] || o > box.max[axis]) return false;
      continue;
    }
    float near = (box.min[axis] - o) / d;
    float far = (box.max[axis] - o) / d;
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    exit = std::fmin(exit, far);
    if (enter > exit) return false;
  }
  if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
  entry = {enter, enterAxis};
  return true;
}

}  // namespace kf
