// Overlap and ray queries of the physics world.
#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace kf {

int PhysicsWorld::OverlapBox(vec3 center, vec3 halfExtents, LayerMask mask,
                             std::vector<BoxCollider*>& results) {
  UpdateIndex();
  results.clear();
  found_.clear();
  const Box query = Box::Around(center, glm::abs(halfExtents));
  index_.Visit(query.min.z, query.max.z, mask.value, boxes_, bits_, [&](int index) {
    if (Intersects(query, boxes_[static_cast<std::size_t>(index)])) found_.push_back(index);
  });
  // Back to creation order; a hit box finds a handful (insertion sort).
  for (std::size_t k = 1; k < found_.size(); ++k)
    for (std::size_t j = k; j > 0 && found_[j - 1] > found_[j]; --j)
      std::swap(found_[j - 1], found_[j]);
  for (int index : found_) results.push_back(colliders_[static_cast<std::size_t>(index)].collider);
  return static_cast<int>(results.size());
}

std::vector<BoxCollider*> PhysicsWorld::OverlapBox(vec3 center, vec3 halfExtents, LayerMask mask) {
  std::vector<BoxCollider*> results;
  OverlapBox(center, halfExtents, mask, results);
  return results;
}

bool PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit) {
  const float squaredLength = glm::dot(direction, direction);
  if (!(squaredLength > 0.0f) || !(maxDistance >= 0.0f)) return false;
  UpdateIndex();
  // Most rays are straight down already; spare them the square root.
  const vec3 unit = squaredLength == 1.0f ? direction : direction / std::sqrt(squaredLength);
  const float reach = unit.z == 0.0f ? origin.z : origin.z + unit.z * maxDistance;
  int nearest = -1;
  RayEntry best{maxDistance, 0};
  const auto take = [&](int index, const RayEntry& entry) {
    // Of two boxes at one distance the older one is hit.
    if (nearest < 0 || entry.distance < best.distance ||
        (entry.distance == best.distance && index < nearest)) {
      best = entry;
      nearest = index;
    }
  };
  const float zMin = std::min(origin.z, reach);
  const float zMax = std::max(origin.z, reach);
  if (unit.x == 0.0f && unit.y == -1.0f && unit.z == 0.0f) {
    index_.Visit(zMin, zMax, mask.value, boxes_, bits_, [&](int index) {
      RayEntry entry;
      if (RayDownEntersBox(origin, best.distance, boxes_[static_cast<std::size_t>(index)], entry))
        take(index, entry);
    });
  } else {
    index_.Visit(zMin, zMax, mask.value, boxes_, bits_, [&](int index) {
      RayEntry entry;
      if (RayEntersBox(origin, unit, best.distance, boxes_[static_cast<std::size_t>(index)], entry))
        take(index, entry);
    });
  }
  if (nearest < 0) return false;
  hit.distance = best.distance;
  hit.point = origin + unit * best.distance;
  hit.normal = vec3(0.0f);
  hit.normal[best.axis] = unit[best.axis] > 0.0f ? -1.0f : 1.0f;
  hit.collider = colliders_[static_cast<std::size_t>(nearest)].collider;
  return true;
}

}  // namespace kf
