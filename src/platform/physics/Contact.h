#pragma once
#include "platform/core/Math.h"

namespace kf {

class BoxCollider;

// What a component hears when its object starts or stops touching another.
struct Contact {
  BoxCollider* other = nullptr;  // the other object's collider
  vec3 relativeVelocity{0.0f};   // the other's velocity minus ours
};

}  // namespace kf
