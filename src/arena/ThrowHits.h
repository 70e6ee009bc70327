#pragma once
// One hit check of a thrown weapon or prop, the part both share: every
// collider in its hit box counts once per flight; a prop in the way breaks
// towards the throw, and a fighter is left to the thrower's own rule
// (`hitFighter(collider)` → whether it counts as a hit). True when anything
// was hit. The thrower's own colliders never count.
#include <vector>

#include "arena/BreakableObj.h"
#include "arena/ThrowPhysics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

namespace kf {

template <typename HitFighter>
bool StrikeEachOnce(const std::vector<BoxCollider*>& inBox,
                    std::vector<Handle<BoxCollider>>& hitBefore, const GameObject& thrower,
                    int destroyableLayer, int direction, HitFighter hitFighter) {
  bool hit = false;
  for (BoxCollider* collider : inBox) {
    GameObject& other = collider->gameObject();
    if (&other == &thrower || !ThrowPhysics::FirstHitOf(hitBefore, *collider)) continue;
    if (other.layer() == destroyableLayer) {
      if (auto* prop = other.GetComponent<BreakableObj>()) prop->Breake(direction);
      hit = true;
    } else if (hitFighter(*collider)) {
      hit = true;
    }
  }
  return hit;
}

}  // namespace kf
