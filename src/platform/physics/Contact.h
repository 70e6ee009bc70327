#pragma once
#include "platform/core/Math.h"

namespace kf {

class BoxCollider;

// What a component hears when its object starts or stops touching another.
// `other` is null when the other collider was destroyed before the notice went
// out; `otherLayer` still tells what it was.
struct Contact {
  BoxCollider* other = nullptr;  // the other object's collider
  vec3 relativeVelocity{0.0f};   // the other's velocity minus ours, as they met
  vec3 point{0.0f};              // the middle of where the boxes touch
  int otherLayer = 0;            // the other collider's layer
};

}  // namespace kf
