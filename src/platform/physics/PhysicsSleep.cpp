// Sleep: bodies that a step left as it found them are not stepped again
// until something about them changes (see PhysicsWorld.h).
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace kf {

PhysicsWorld::BodySettings PhysicsWorld::SettingsOf(const Rigidbody& body) {
  return {body.mass_,      body.drag,          body.angularDrag, body.maxAngularVelocity,
          body.useGravity, body.freezeRotation};
}

bool PhysicsWorld::StaysAsleep(const BodySlot& slot) const {
  if (!slot.resting || everythingWakes_ || slot.position != slot.rest) return false;
  const Rigidbody& body = *slot.body;
  if (!body.IsStill() || !(SettingsOf(body) == slot.settings)) return false;
  for (int index : CollidersOf(slot))
    if (colliders_[static_cast<std::size_t>(index)].moved) return false;
  for (const Box& box : movedObstacles_)
    if (Intersects(slot.reach, box)) return false;
  return true;
}

// Its last step's meetings stand for this one, and its boxes still take part
// in the pushing apart and the contacts.
void PhysicsWorld::KeepResting(BodySlot& slot) {
  const std::size_t begin = candidates_.size();
  for (std::size_t c = slot.candidatesBegin; c < slot.candidatesEnd; ++c)
    candidates_.push_back(previousCandidates_[c]);
  slot.candidatesBegin = begin;
  slot.candidatesEnd = candidates_.size();
  for (int index : CollidersOf(slot)) {
    ColliderSlot& collider = colliders_[static_cast<std::size_t>(index)];
    collider.nearby.count = -1;  // obstacles that change now go unseen by it: it searches on waking
    if (collider.live) dynamicColliders_.push_back(index);
  }
}

// A body rests when this step found it still, left it still where it was, and
// no other body pushed it. Bodies under a parent keep being stepped: writing
// their place back through the parent may round, which a sleeper would skip.
void PhysicsWorld::NoteWhoRests() {
  const vec3 zero(0.0f);
  for (int i : simulatedBodies_) {
    BodySlot& slot = bodies_[static_cast<std::size_t>(i)];
    const Rigidbody& body = *slot.body;
    // What the step already holds first: most bodies moved.
    slot.resting = slot.startedStill && !slot.separated && slot.position == slot.start &&
                   body.velocity_ == zero && body.angularVelocity_ == zero &&
                   !body.gameObject().transform().parent();
    if (slot.resting) {
      slot.rest = slot.position;
      slot.settings = SettingsOf(body);
    }
    slot.separated = false;
  }
  // Only a live box is read, so only a live one may have moved.
  if (everyColliderThisStep_)
    for (ColliderSlot& slot : colliders_) slot.moved = false;
  else
    for (int i : liveColliders_) colliders_[static_cast<std::size_t>(i)].moved = false;
  movedObstacles_.clear();
  everythingWakes_ = false;
}

}  // namespace kf
