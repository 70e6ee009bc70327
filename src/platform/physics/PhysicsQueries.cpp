// Overlap and ray queries of the physics world.
#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace kf {

// Fills results in creation order and returns their count. Whatever results held is dropped, so a
// caller can reuse one vector between queries.
int PhysicsWorld::OverlapBox(vec3 center, vec3 halfExtents, LayerMask mask,
                             std::vector<BoxCollider*>& results) {
  // Step ends by marking the index dirty, so a query brings it up to date before it visits.
  UpdateIndex();
  results.clear();
  found_.clear();
  // A negative half extent would put min above max; abs makes -2 count as 2.
  const Box query = Box::Around(center, glm::abs(halfExtents));
  // The visit is given only the z range and the mask, so overlap in x and y is settled by
  // Intersects.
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
  // Most rays are straight down (a fighter's ground and its shadow): they
  // take a way of their own that holds less.
  if (direction.x == 0.0f && direction.y == -1.0f && direction.z == 0.0f)
    return RaycastDown(origin, direction, maxDistance, mask, hit);
  // An exact comparison picks the way: (0, -2, 0) also points down but comes here to be
  // normalized.
  return RaycastAlong(origin, direction, maxDistance, mask, hit);
}

bool PhysicsWorld::RaycastAlong(vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                                RaycastHit& hit) {
  const float squaredLength = glm::dot(direction, direction);
  // Written as negations so that NaN is turned away too; a maxDistance of 0 passes.
  if (!(squaredLength > 0.0f) || !(maxDistance >= 0.0f)) return false;
  UpdateIndex();
  // Distances are measured along the unit vector: direction (0, 0, 2) with maxDistance 5 reaches 5
  // units, not 10.
  const vec3 unit = squaredLength == 1.0f ? direction : direction / std::sqrt(squaredLength);
  // With unit.z at 0, an infinite maxDistance would make the product NaN.
  const float reach = unit.z == 0.0f ? origin.z : origin.z + unit.z * maxDistance;
  Nearest nearest{{maxDistance, 0}};
  index_.Visit(std::min(origin.z, reach), std::max(origin.z, reach), mask.value, boxes_, bits_,
               [&](int index) {
                 RayEntry entry;
                 // The limit is the best distance held so far, which starts at maxDistance.
                 if (RayEntersBox(origin, unit, nearest.best.distance,
                                  boxes_[static_cast<std::size_t>(index)], entry))
                   nearest.Take(index, entry);
               });
  return Hit(nearest, origin, unit, hit);
}

// As above with the direction known; the same to the bit.
bool PhysicsWorld::RaycastDown(vec3 origin, vec3 down, float maxDistance, LayerMask mask,
                               RaycastHit& hit) {
  if (!(maxDistance >= 0.0f)) return false;
  UpdateIndex();
  Nearest nearest{{maxDistance, 0}};
  // A ray straight down keeps its z, so the range is a single value.
  index_.Visit(origin.z, origin.z, mask.value, boxes_, bits_, [&](int index) {
    RayEntry entry;
    if (RayDownEntersBox(origin, nearest.best.distance, boxes_[static_cast<std::size_t>(index)],
                         entry))
      nearest.Take(index, entry);
  });
  return Hit(nearest, origin, down, hit);
}

bool PhysicsWorld::Hit(const Nearest& nearest, vec3 origin, vec3 unit, RaycastHit& hit) const {
  // On a miss hit is left untouched, so callers must test the result before reading it.
  if (nearest.index < 0) return false;
  hit.distance = nearest.best.distance;
  hit.point = origin + unit * nearest.best.distance;
  hit.normal = vec3(0.0f);
  // The normal faces against the ray: going down, unit.y is -1 and the normal's y becomes 1.
  hit.normal[nearest.best.axis] = unit[nearest.best.axis] > 0.0f ? -1.0f : 1.0f;
  hit.collider = colliders_[static_cast<std::size_t>(nearest.index)].collider;
  return true;
}

}  // namespace kf
