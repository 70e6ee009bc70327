#pragma once
// A weapon in the street: it lies shining until a fighter picks it up, is
// swung with its own moves and wears out, is thrown, flies, hits fighters and
// props on its way, lands, and may be picked up again until its throws are
// used up; then it blinks and vanishes.
//
// A weapon object is a root on the layer "Item" with a Rigidbody, its
// `GFXBox` collider and this component (with a Flicker beside it); the first
// child is the intact model (its SkinnedMeshRenderer carries the material),
// an optional `_broken` child the worn-out one. Any further collider (a small
// "GroundContact" box) stays on while the weapon is held or in flight, so
// that its landing is still heard; "Item" does not collide with fighters.
//
// The implementation is split by idea: Weapons.cpp (fields, look, set-up,
// staying in the street) and WeaponThrow.cpp (throw, hit checks, landing, drop).
#include <string>
#include <vector>

#include "fighters/MoveEnums.h"
#include "fighters/MoveRecords.h"
#include "platform/core/Math.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class BoxCollider;
class Fields;
class Flicker;
class FighterScene;
class Rigidbody;

class Weapons : public Component {
 public:
  using Component::Component;

  // ---- authored ---------------------------------------------------------------
  bool _enemyCantPick = false;
  float _damage = 0;
  float _throwDamage = 0;
  float _currentDamage = 0;
  float _pickUpRange = 1;
  Hand _animationHand = Hand::Right;
  int _useCount = 0;
  std::string _defaultMaterail;
  std::string _shiningMaterial;
  Handle<GameObject> _broken;
  std::vector<AttackO> _weaponAttacks;
  vec2 _throwForce{0, 0};
  bool _instantHide = false;
  float _throwCount = 1;
  AttackO _throwAttack;
  Handle<GameObject> _attackEffect;
  std::string _hitSound;
  std::string _breakSound;
  std::string _dropSound;

  // ---- run time ---------------------------------------------------------------
  Transform* _myTransform = nullptr;
  Handle<Rigidbody> _myRigidBody;
  Handle<Flicker> _flickerEffect;
  Handle<FighterScene> _gamePlayManager;  // the level, or what stands in for it
  bool _throwed = false;
  bool _throwedCheck = false;
  int _throwDirection = 1;
  LayerMask HitLayerMask;
  Hand holdedHand = Hand::Right;
  Handle<BoxCollider> GFXBox;
  Handle<BoxCollider> ownBox_;  // the weapon's own collider, kept inside the street while it lies
  bool picked = false;
  bool _enemyWantsToPick = false;
  std::vector<Handle<BoxCollider>> _hitBefore;

  // The `_picked` property: writing it switches `GFXBox` and the colliders of
  // the Flicker's graphics on exactly when the weapon is not held.
  bool _picked() const { return picked; }
  void _picked(bool value);

  void ShiningMaterial();
  void DefaultMaterial();
  // Shows the worn-out model in place of the intact one.
  void BrokeWeapon();

  void Throw(int direction, LayerMask hitLayerMask);
  const std::vector<BoxCollider*>& DrawHitBox(vec2 CollSize);
  void Check4Hit();
  void AddForce(vec2 force, float direction);
  // Falls from the holder's hands (the holder clears its own list).
  void Drop();

  void ReadFields(const Fields& fields);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnContactBegin(const Contact& contact) override;

  // Delayed-call name.
  static constexpr std::string_view kFlightOver = "FlightOver";

 private:
  Sequence ThrowCheck4Hit();
  bool PointBlank();
  bool HitFighter(BoxCollider& collider);
  void Land(float impactSpeed);
  void SetMaterial(const std::string& material);

  std::vector<BoxCollider*> hitBox_;
  int environmentLayer_ = -1;
  int destroyableLayer_ = -1;
};

}  // namespace kf
