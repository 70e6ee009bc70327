#pragma once
// A prop in the street (a box, a barrel, a trash can, a crate from the sky):
// it stands until a blow breaks it, or a fighter lifts, carries and throws
// it; a thrown prop breaks on the first fighter or prop it meets or on the
// ground, a dropped one where it lands. Breaking shows its pieces for a
// moment and drops oranges from the level's pool, maybe a banana and maybe a
// weapon.
//
// A prop object is a root on the layer "DestroyableObject" with a Rigidbody
// (kinematic while it stands), its BoxCollider and this component; its first
// child is the intact prop, its second the broken pieces with a Flicker.
#include <string>
#include <vector>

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

class BreakableObj : public Component {
 public:
  using Component::Component;

  Handle<GameObject> _breakeGfx;
  Handle<FighterScene> _gamePlayManager;  // the level, or what stands in for it
  Handle<Flicker> _flicker;
  std::string _breakSound;
  AnimationO _liftAnimation;
  AnimationO _liftOwerWriteAnimation;
  AttackO _throwAttack;
  float _throwDamage = 0;
  float _currentDamage = 0;
  vec2 _throwForce{2, 0.5f};
  bool lifted = false;
  bool _throwed = false;
  bool _throwedCheck = false;
  int _throwDirection = 1;
  LayerMask HitLayerMask;
  std::vector<Handle<BoxCollider>> _hitBefore;
  Handle<Rigidbody> _myRigidBody;
  int _orangeCount = 0;
  float _spawnBananaChance = 0;
  float _bananaHealthPercent = 0;
  std::vector<int> _spawnWeapons;
  float _spawnChance = 100;
  int EnvironmentLayer = -1;

  // The `_lifted` property: writing it switches the prop's own collider on
  // exactly when it is not carried.
  bool _lifted() const { return lifted; }
  void _lifted(bool value);

  // Breaks now, dropping what it holds; the pieces fly no further.
  void Breake(int direction);
  // Falls from the carrier's hands and breaks where it lands, hurting no one.
  void Drop(int direction);
  void Throw(int direction, LayerMask hitLayerMask);
  const std::vector<BoxCollider*>& DrawHitBox(vec2 CollSize);
  void Check4Hit();
  void AddForce(vec2 force, float direction);

  bool isBroken() const { return broken_; }

  void ReadFields(const Fields& fields);
  void Awake() override;
  void OnContactBegin(const Contact& contact) override;

  // Delayed-call name.
  static constexpr std::string_view kFlightOver = "FlightOver";

 private:
  Sequence ThrowCheck4Hit();
  bool HitFighter(BoxCollider& collider);
  void StartFlight();
  void PlacePiecesOnGround();
  void DropOranges();
  void DropBanana(int direction);
  void DropWeapon(int direction);

  std::vector<BoxCollider*> hitBox_;
  int destroyableLayer_ = -1;
  bool broken_ = false;
};

}  // namespace kf
