// A prop's flight: thrown by its carrier (or dropped from the sky) with hit
// checks on the way, or dropped from the carrier's hands without any; either
// way it breaks where it lands.
#include "arena/BreakableObj.h"
#include "arena/ThrowHits.h"
#include "arena/ThrowPhysics.h"
#include "fighters/CharacterControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace kf {

void BreakableObj::Drop(int direction) {
  _throwed = true;
  _throwDirection = direction;
  if (Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(false);
  Random& random = world().random();
  AddForce(vec2(random.Range(-0.5f, 0.5f), random.Range(0.5f, 1.2f)),
           static_cast<float>(direction));
  StartFlight();
}

void BreakableObj::Throw(int direction, LayerMask hitLayerMask) {
  _hitBefore.clear();
  _throwDirection = direction;
  HitLayerMask = hitLayerMask;
  _throwed = true;
  _throwedCheck = true;
  if (Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(false);
  AddForce(_throwForce, static_cast<float>(direction));
  StopAllSequences();
  StartSequence(ThrowCheck4Hit());
  StartFlight();
}

// A flight out of the street never meets the ground: it breaks where it is.
void BreakableObj::StartFlight() {
  Invoke(kFlightOver, ThrowPhysics::kLongestFlight, [this] {
    if (_throwed && gameObject().activeInHierarchy()) Breake(_throwDirection);
  });
}

const std::vector<BoxCollider*>& BreakableObj::DrawHitBox(vec2 CollSize) {
  ThrowPhysics::HitBox(world().physics(), transform().position(), CollSize, HitLayerMask, hitBox_);
  return hitBox_;
}

Sequence BreakableObj::ThrowCheck4Hit() {
  co_await Wait(ThrowPhysics::kFirstCheckDelay);
  while (_throwedCheck) {
    Check4Hit();
    co_await NextFrame();
  }
}

void BreakableObj::Check4Hit() {
  const bool hit = StrikeEachOnce(DrawHitBox(_throwAttack.CollSize), _hitBefore, gameObject(),
                                  destroyableLayer_, _throwDirection,
                                  [this](BoxCollider& collider) { return HitFighter(collider); });
  if (!hit) return;
  _throwedCheck = false;
  Breake(_throwDirection);
}

// Unlike a weapon, a prop also breaks on a fighter who cannot react, and its
// blow never stops time.
bool BreakableObj::HitFighter(BoxCollider& collider) {
  CharacterControl* fighter = collider.gameObject().GetComponent<CharacterControl>();
  if (!fighter) return false;
  if (!fighter->CanReact(_throwAttack)) return true;
  if (ThrowPhysics::IsDownOrDead(*fighter)) return false;
  fighter->_attackDirection = _throwDirection;
  fighter->MakeReaction(_throwAttack, _currentDamage, nullptr, /*cantEskiv=*/true,
                        /*slowMotionEffect=*/false);
  return true;
}

void BreakableObj::OnContactBegin(const Contact& contact) {
  if (contact.otherLayer != EnvironmentLayer) return;
  _throwedCheck = false;
  if (!_throwed) return;
  _throwed = false;
  Breake(_throwDirection);
}

}  // namespace kf
