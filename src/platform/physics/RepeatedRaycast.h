#pragma once
// A ray cast frame after frame with the same arguments, as a fighter's ground
// ray while it stands still: it is cast anew only when an argument changed or
// a box on its layers moved, came, went or changed layer since the last cast;
// otherwise the last answer stands, the same to the bit.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace kf {

class PhysicsWorld;

class RepeatedRaycast {
 public:
  // As PhysicsWorld::Raycast.
  bool Cast(PhysicsWorld& physics, vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
            RaycastHit& hit);

 private:
  const PhysicsWorld* physics_ = nullptr;  // none cast yet
  std::uint64_t changes_ = 0;
  vec3 origin_{0.0f};
  vec3 direction_{0.0f};
  float maxDistance_ = 0;
  LayerMask mask_;
  bool found_ = false;
  RaycastHit hit_;
};

}  // namespace kf
