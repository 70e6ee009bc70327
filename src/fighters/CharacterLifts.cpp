// Props: lifting one from in front, carrying it over the head, hurling it,
// and dropping it when the carrier is hit or grabbed. While carried the prop
// is on the layer "Item", out of the way of every blow, and rides in the
// right hand.
#include "arena/BreakableObj.h"
#include "fighters/CharacterControl.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// The reach of the look for a prop: a wide box half a unit ahead.
constexpr vec3 kLiftBoxOffset{0, 1, 0.5f};
constexpr vec3 kLiftBoxHalfExtents{1, 1, 0.2f};
// The prop sits this far across the hand, in units of its own width.
constexpr float kHandOffset = -0.4f;
// The animator layer that plays the carrying pose over the walk.
constexpr int kCarryLayer = 1;

}  // namespace

BreakableObj* CharacterControl::LiftObject() {
  const vec3 center =
      transform().position() +
      vec3(kLiftBoxOffset.x, kLiftBoxOffset.y, kLiftBoxOffset.z * static_cast<float>(_direction));
  world().physics().OverlapBox(center, kLiftBoxHalfExtents, HitLayerMask, hitBox_);
  for (BoxCollider* collider : hitBox_)
    if (collider->gameObject().layer() == DestroyableObjectLayer)
      return collider->gameObject().GetComponent<BreakableObj>();
  return nullptr;
}

void CharacterControl::Lift(BreakableObj& prop) {
  _attackLock = true;
  _lifting = true;
  _state = AnimStates::LIFT;
  prop._lifted(true);
  _liftedObj = &prop;
  prop.gameObject().SetLayer(Layers::NameToLayer("Item"));
  SetAnimationState("Lift", prop._liftAnimation);
}

// Clip event: the hands reach the prop.
void CharacterControl::Lifting() {
  PlayVoice("Jump");
  BreakableObj* prop = _liftedObj.Get();
  GameObject* hand = RightHandWeaponHolder.Get();
  if (!prop || !hand) return;
  Transform& carried = prop->transform();
  const float width = carried.localScale().x;
  carried.SetParent(&hand->transform(), false);
  carried.SetLocalPosition(vec3(kHandOffset * width, 0, 0));
  carried.SetLocalRotation(quat(1, 0, 0, 0));
}

// Clip event: the prop is up; the fighter walks on carrying it.
void CharacterControl::Lifted() {
  BreakableObj* prop = _liftedObj.Get();
  if (!prop) return;
  _attackLock = false;
  PlayVoice("Land");
  PutClip("Idle", prop->_liftOwerWriteAnimation._animation);
  PutClip("LiftLayer", prop->_liftOwerWriteAnimation._animation);
  SetCarryLayer(true);
}

void CharacterControl::SetCarryLayer(bool carrying) {
  if (Animator* animator = _animator.Get())
    animator->SetLayerWeight(kCarryLayer, carrying ? 1.0f : 0.0f);
}

void CharacterControl::LiftThrow() {
  BreakableObj* prop = _liftedObj.Get();
  if (!prop) {
    // The prop went while carried (it broke or left the scene): nothing to throw.
    LiftDrop();
    return;
  }
  _state = AnimStates::ATTACK;
  _attackLock = true;
  PutClip("Idle", _idle._animation);
  SetCarryLayer(false);
  prop->_currentDamage =
      prop->_throwDamage * _weaponDamageMuliplyer * (_powerUpSpeedMultiplyer > 1 ? 2.0f : 1.0f);
  SetAnimationState("Attack", prop->_throwAttack.Attack);
}

// Clip event: the prop leaves the hands.
void CharacterControl::LiftThrowed() {
  PlayVoice("Jump");
  PlaySFX("Whoosh");
  _attackLock = false;
  _lifting = false;
  BreakableObj* prop = _liftedObj.Get();
  if (!prop) return;
  prop->_lifted(false);
  prop->transform().SetParent(nullptr);
  prop->Throw(_direction, HitLayerMask);
  _liftedObj = nullptr;
}

// The carrier is hit or grabbed: the prop falls and breaks where it lands.
void CharacterControl::LiftDrop() {
  if (!_lifting && !_liftedObj) return;
  _attackLock = false;
  _lifting = false;
  if (BreakableObj* prop = _liftedObj.Get()) {
    prop->_lifted(false);
    prop->transform().SetParent(nullptr);
    prop->Drop(_direction);
  }
  _liftedObj = nullptr;
  PutClip("Idle", _idle._animation);
  SetCarryLayer(false);
}

}  // namespace kf
