// Overlap and ray queries of the physics world.
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace kf {

int PhysicsWorld::OverlapBox(vec3 center, vec3 halfExtents, LayerMask mask,
                             std::vector<BoxCollider*>& results) {
  SyncStale();
  results.clear();
  const Box query = Box::Around(center, glm::abs(halfExtents));
  for (const ColliderSlot& slot : colliders_)
    if (slot.live && (slot.layerBit & mask.value) && Intersects(query, slot.box))
      results.push_back(slot.collider);
  return static_cast<int>(results.size());
}

std::vector<BoxCollider*> PhysicsWorld::OverlapBox(vec3 center, vec3 halfExtents, LayerMask mask) {
  std::vector<BoxCollider*> results;
  OverlapBox(center, halfExtents, mask, results);
  return results;
}

bool PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
  SyncStale();
  const vec3 unit = direction / length;
  const ColliderSlot* nearest = nullptr;
  RayEntry best{maxDistance, 0};
  for (const ColliderSlot& slot : colliders_) {
    if (!slot.live || !(slot.layerBit & mask.value)) continue;
    RayEntry entry;
    // Strictly nearer: of two boxes at one distance the older one is hit.
    if (RayEntersBox(origin, unit, best.distance, slot.box, entry) &&
        (!nearest || entry.distance < best.distance)) {
      best = entry;
      nearest = &slot;
    }
  }
  if (!nearest) return false;
  hit.distance = best.distance;
  hit.point = origin + unit * best.distance;
  hit.normal = vec3(0.0f);
  hit.normal[best.axis] = unit[best.axis] > 0.0f ? -1.0f : 1.0f;
  hit.collider = nearest->collider;
  return true;
}

}  // namespace kf
