#pragma once
// What a ray met: how far along, where, the face's normal and whose box.
#include "platform/core/Math.h"

namespace kf {

class BoxCollider;

struct RaycastHit {
  float distance = 0;
  vec3 point{0.0f};
  vec3 normal{0.0f};
  BoxCollider* collider = nullptr;
};

}  // namespace kf
