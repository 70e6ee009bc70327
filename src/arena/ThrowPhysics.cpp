/*
 * Helpers that hold no state of their own: one turns a force into motion, one collects the
 * colliders in a box, and one filters out repeats. The caller gets the scale from PushScale and
 * passes it on, and owns the lists, emptying the hit list at the start of each flight.
 */
#include "arena/ThrowPhysics.h"

#include <algorithm>

#include "fighters/CharacterControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "progression/Config.h"

namespace kf {
namespace {

// More fighters and props than a busy street holds inside one hit box.
constexpr std::size_t kExpectedHits = 64;

}  // namespace

float ThrowPhysics::PushScale(const World& world) {
  return world.time().fixedDeltaTime * Config::FORCE_MULTIPLYER;
}

void ThrowPhysics::Push(Rigidbody& body, vec2 force, float direction, float spin, float scale) {
  // Earlier motion is cleared first, so the push alone sets the new one. With force.x 3, direction
  // -1 and scale 2, the force along z is -6.
  body.SetVelocity(vec3(0.0f));
  body.SetAngularVelocity(vec3(0.0f));
  body.AddForce(vec3(0, force.y * scale, force.x * direction * scale), ForceMode::Force);
  // The spin's scale is the fixed step × the multiplier as well.
  body.AddRelativeTorque(vec3(0, -direction * spin * scale, 0), ForceMode::Force);
}

vec3 ThrowPhysics::DropForce(Random& random, float direction, float scale) {
  // Two separate statements fix the order of the draws; as arguments of one call their order would
  // be unspecified.
  const float sideways = random.Range(-0.2f, 0.2f);
  const float forward = random.Range(0.2f, 0.4f);
  return vec3(sideways * scale, 1.5f * scale, forward * direction * scale);
}

void ThrowPhysics::HitBox(PhysicsWorld& physics, vec3 center, vec2 collSize, LayerMask mask,
                          std::vector<BoxCollider*>& found) {
  // Only collSize.x is halved: a size of (2, 1) gives a box 3 wide, 2 high and 2 long.
  physics.OverlapBox(center, vec3(kHitBoxHalfDepth, collSize.y, collSize.x * 0.5f), mask, found);
}

void ThrowPhysics::ReserveHitLists(std::vector<BoxCollider*>& found,
                                   std::vector<Handle<BoxCollider>>& hitBefore) {
  found.reserve(kExpectedHits);
  hitBefore.reserve(kExpectedHits);
}

// Asking also records the collider, so a fighter whom the thrower's rule then lets pass is not
// tested again in the same flight.
bool ThrowPhysics::FirstHitOf(std::vector<Handle<BoxCollider>>& hitBefore, BoxCollider& collider) {
  const bool seen =
      std::any_of(hitBefore.begin(), hitBefore.end(),
                  [&collider](const Handle<BoxCollider>& hit) { return hit.Is(&collider); });
  if (!seen) hitBefore.emplace_back(&collider);
  return !seen;
}

void ThrowPhysics::LetItemsPassFighters(PhysicsWorld& physics) {
  physics.IgnoreLayerCollision("Item", "Player");
  physics.IgnoreLayerCollision("Item", "Enemy");
}

bool ThrowPhysics::IsDownOrDead(const CharacterControl& fighter) {
  return fighter._state == AnimStates::KNOCKDOWN || fighter._state == AnimStates::DEATH;
}

}  // namespace kf
