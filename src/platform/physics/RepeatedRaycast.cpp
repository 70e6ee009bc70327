/*
 * Answers a ray from a one-entry cache, casting again only when the world, an argument or the
 * change count of the masked layers differs.
 */
#include "platform/physics/RepeatedRaycast.h"

#include "platform/physics/PhysicsWorld.h"

namespace kf {

bool RepeatedRaycast::Cast(PhysicsWorld& physics, vec3 origin, vec3 direction, float maxDistance,
                           LayerMask mask, RaycastHit& hit) {
  const std::uint64_t changes = physics.LayerChanges(mask);
  // Floats are compared exactly, so a NaN never matches and is cast every time.
  const bool same = physics_ == &physics && changes == changes_ && origin == origin_ &&
                    direction == direction_ && maxDistance == maxDistance_ && mask == mask_;
  if (!same) {
    found_ = physics.Raycast(origin, direction, maxDistance, mask, hit_);
    // The cast may have read boxes that came since the last step.
    changes_ = physics.LayerChanges(mask);
    physics_ = &physics;
    origin_ = origin;
    direction_ = direction;
    maxDistance_ = maxDistance;
    mask_ = mask;
  }
  // On a miss the caller's hit stays untouched.
  if (found_) hit = hit_;
  return found_;
}

}  // namespace kf
