// A weapon's flight: the throw with its point-blank test, the hit checks on
// the way, the landing, and the fall from a holder's hands.
#include <algorithm>
#include <cmath>

#include "arena/ArenaLevel.h"
#include "arena/BreakableObj.h"
#include "arena/Flicker.h"
#include "arena/StreetWeapons.h"
#include "arena/ThrowHits.h"
#include "arena/ThrowPhysics.h"
#include "arena/Weapons.h"
#include "fighters/CharacterControl.h"
#include "fighters/FighterScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// A throw blocked at point blank only nudges the weapon where it is.
constexpr vec2 kPointBlankNudge{0.1f, 0};
// A landing faster than this is heard.
constexpr float kDropSoundSpeed = 4;
// A used-up weapon lies this long before it blinks out.
constexpr float kVanishDelay = 0.5f;

}  // namespace

void Weapons::Throw(int direction, LayerMask hitLayerMask) {
  _hitBefore.clear();
  _throwDirection = direction;
  HitLayerMask = hitLayerMask;
  _throwed = true;
  _throwedCheck = true;
  _throwCount -= 1;
  if (Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(false);
  AddForce(PointBlank() ? kPointBlankNudge : _throwForce, static_cast<float>(direction));
  StopAllSequences();
  StartSequence(ThrowCheck4Hit());
  // A throw out of the street never meets the ground: it lands where it is.
  Invoke(kFlightOver, ThrowPhysics::kLongestFlight, [this] {
    if (!_throwed || !gameObject().activeInHierarchy()) return;
    if (Rigidbody* body = _myRigidBody.Get()) {
      body->SetVelocity(vec3(0.0f));
      body->SetKinematic(true);
    }
    Land(0);
  });
}

// Blocked by a prop or a standing fighter inside the throw box.
bool Weapons::PointBlank() {
  for (BoxCollider* collider : DrawHitBox(_throwAttack.CollSize)) {
    GameObject& other = collider->gameObject();
    if (other.layer() == destroyableLayer_) return true;
    if (const auto* fighter = other.GetComponent<CharacterControl>();
        fighter && !ThrowPhysics::IsDownOrDead(*fighter))
      return true;
  }
  return false;
}

const std::vector<BoxCollider*>& Weapons::DrawHitBox(vec2 CollSize) {
  ThrowPhysics::HitBox(world().physics(), transform().position(), CollSize, HitLayerMask, hitBox_);
  return hitBox_;
}

Sequence Weapons::ThrowCheck4Hit() {
  co_await Wait(ThrowPhysics::kFirstCheckDelay);
  while (_throwedCheck) {
    Check4Hit();
    co_await NextFrame();
  }
}

void Weapons::Check4Hit() {
  const bool hit = StrikeEachOnce(DrawHitBox(_throwAttack.CollSize), _hitBefore, gameObject(),
                                  destroyableLayer_, _throwDirection,
                                  [this](BoxCollider& collider) { return HitFighter(collider); });
  if (!hit) return;
  _throwedCheck = false;
  Random& random = world().random();
  AddForce(vec2(random.Range(-0.5f, 0.5f), random.Range(0.9f, 1.1f)), 1);
  if (_instantHide) {
    CancelInvoke(kFlightOver);
    gameObject().SetActive(false);
  }
}

// A fighter who cannot react, or lies or is dead, is flown past.
bool Weapons::HitFighter(BoxCollider& collider) {
  CharacterControl* fighter = collider.gameObject().GetComponent<CharacterControl>();
  if (!fighter || !fighter->CanReact(_throwAttack) || ThrowPhysics::IsDownOrDead(*fighter))
    return false;
  fighter->_attackDirection = _throwDirection;
  fighter->MakeReaction(_throwAttack, _currentDamage, this, /*cantEskiv=*/true,
                        /*slowMotionEffect=*/true);
  return true;
}

void Weapons::OnContactBegin(const Contact& contact) {
  if (contact.otherLayer != environmentLayer_) return;
  Land(glm::length(contact.relativeVelocity));
}

void Weapons::Land(float impactSpeed) {
  _throwedCheck = false;
  FighterScene* scene = _gamePlayManager.Get();
  if (impactSpeed > kDropSoundSpeed) ArenaLevel::PlaySound(scene, _dropSound);
  if (!_throwed) return;
  _throwed = false;
  CancelInvoke(kFlightOver);
  if (_throwCount <= 0) {
    if (Flicker* flicker = _flickerEffect.Get())
      flicker->StartFlicker(kVanishDelay);
    else
      gameObject().SetActive(false);
    if (scene) scene->streetWeapons().Remove(*this);
    return;
  }
  // The colliders switched off at the pick-up stay off: the flag is written directly.
  picked = false;
  _enemyWantsToPick = false;
  if (scene) scene->streetWeapons().BackInReach(*this);
  ShiningMaterial();
}

void Weapons::Drop() {
  _picked(false);
  _enemyWantsToPick = false;
  transform().SetParent(nullptr);
  if (Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(false);
  Random& random = world().random();
  AddForce(vec2(random.Range(-0.5f, 0.5f), random.Range(0.5f, 1.2f)), 1);
  ShiningMaterial();
}

}  // namespace kf
