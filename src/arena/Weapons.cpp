/*
 * Sets a weapon up and keeps its look, its colliders and its place in the street's lists in step
 * with whether it is held. ReadFields must come before Awake, which fills in what the fields left
 * open, caches components and layers, and sets the starting material. Start then finds the scene
 * and lists the weapon; until then the scene handle is empty and changes of holding are not passed
 * on. The flight code relies on what is cached here and pushes the body through AddForce.
 */
#include "arena/Weapons.h"

#include <algorithm>

#include "arena/ArenaLevel.h"
#include "arena/ArenaMoves.h"
#include "arena/Flicker.h"
#include "arena/StreetWeapons.h"
#include "arena/ThrowPhysics.h"
#include "fighters/FighterScene.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// A lying weapon in a special boss level keeps this far inside the street's ends.
constexpr float kStreetEndInset = 1;

GameObject* FirstChild(const GameObject& object) {
  Transform* child = object.transform().childCount() > 0 ? object.transform().GetChild(0) : nullptr;
  return child ? &child->gameObject() : nullptr;
}

}  // namespace

void Weapons::_picked(bool value) {
  // The street picks its lying weapons by this flag, so it has to be told of the change. Code that
  // writes the field directly skips both that notice and the collider switches below.
  picked = value;
  if (FighterScene* scene = _gamePlayManager.Get()) scene->streetWeapons().HoldingChanged();
  if (BoxCollider* box = GFXBox.Get()) box->SetEnabled(!value);
  if (Flicker* flicker = _flickerEffect.Get())
    for (const Handle<GameObject>& graphic : flicker->GFX)
      if (GameObject* object = graphic.Get())
        if (auto* box = object->GetComponent<BoxCollider>()) box->SetEnabled(!value);
}

void Weapons::ShiningMaterial() { SetMaterial(_shiningMaterial); }
void Weapons::DefaultMaterial() { SetMaterial(_defaultMaterail); }

// The broken model gets the material along with the whole one, so that BrokeWeapon can swap them
// without a change of look.
void Weapons::SetMaterial(const std::string& material) {
  if (GameObject* model = FirstChild(gameObject()))
    if (auto* mesh = model->GetComponent<SkinnedMeshRenderer>()) mesh->material = material;
  if (GameObject* broken = _broken.Get())
    if (auto* mesh = broken->GetComponent<SkinnedMeshRenderer>()) mesh->material = material;
}

void Weapons::BrokeWeapon() {
  GameObject* broken = _broken.Get();
  // Without a broken model nothing is hidden either, and the whole one stays in view.
  if (!broken) return;
  if (GameObject* model = FirstChild(gameObject())) model->SetActive(false);
  broken->SetActive(true);
}

// Does nothing for a weapon without a Rigidbody, which Awake has already logged.
void Weapons::AddForce(vec2 force, float direction) {
  if (Rigidbody* body = _myRigidBody.Get())
    ThrowPhysics::Push(*body, force, direction, ThrowPhysics::kWeaponSpin,
                       ThrowPhysics::PushScale(world()));
}

void Weapons::ReadFields(const Fields& fields) {
  fields.Read("_enemyCantPick", _enemyCantPick);
  fields.Read("_damage", _damage);
  fields.Read("_throwDamage", _throwDamage);
  fields.Read("_pickUpRange", _pickUpRange);
  fields.ReadEnum("_animationHand", "Hand", kHandNames, _animationHand);
  fields.Read("_useCount", _useCount);
  fields.Read("_defaultMaterail", _defaultMaterail);
  fields.Read("_shiningMaterial", _shiningMaterial);
  if (fields.Has("_broken")) _broken = fields.ObjectAt("_broken");
  _weaponAttacks = ArenaMoves::ReadAttackSet(fields, "_weaponAttacks");
  // Reports only an absent key; a key that is present but yields no attacks raises no error here.
  if (_weaponAttacks.empty() && !fields.Has("_weaponAttacks"))
    fields.Error("_weaponAttacks", "is missing: a weapon needs at least one swing");
  fields.Read("_throwForce", _throwForce);
  fields.Read("_instantHide", _instantHide);
  fields.Read("_throwCount", _throwCount);
  ArenaMoves::ReadAttack(fields, "_throwAttack", _throwAttack);
  if (fields.Has("_attackEffect")) _attackEffect = fields.ObjectAt("_attackEffect");
  fields.Read("_hitSound", _hitSound);
  fields.Read("_breakSound", _breakSound);
  fields.Read("_dropSound", _dropSound);
  if (fields.Has("GFXBox"))
    if (GameObject* box = fields.ObjectAt("GFXBox")) {
      // If the named object has no BoxCollider the handle stays empty, and Awake falls back to the
      // weapon's own box.
      GFXBox = box->GetComponent<BoxCollider>();
      if (!GFXBox) fields.Error("GFXBox", "names an object without a BoxCollider");
    }
}

void Weapons::Awake() {
  _myTransform = &transform();
  _myRigidBody = GetComponent<Rigidbody>();
  _flickerEffect = GetComponent<Flicker>();
  ownBox_ = GetComponent<BoxCollider>();
  if (!GFXBox) GFXBox = ownBox_;
  environmentLayer_ = Layers::NameToLayer("Environment");
  destroyableLayer_ = Layers::NameToLayer("DestroyableObject");
  ThrowPhysics::LetItemsPassFighters(world().physics());
  // Both lists get their room here because they are members reused by every throw.
  ThrowPhysics::ReserveHitLists(hitBox_, _hitBefore);
  if (!_myRigidBody)
    Log::Error("[Weapons] " + gameObject().name +
               " has no Rigidbody — it cannot be thrown or dropped");
  // The flicker is given the broken model if there is one, otherwise the first child. The broken
  // model starts hidden until BrokeWeapon shows it.
  GameObject* graphic = _broken ? _broken.Get() : FirstChild(gameObject());
  if (GameObject* broken = _broken.Get()) broken->SetActive(false);
  if (Flicker* flicker = _flickerEffect.Get(); flicker && graphic)
    flicker->SetGFX({Handle<GameObject>(graphic)});
  // A weapon already held by now keeps its material, since the shine marks one that is free to
  // take.
  if (!picked) ShiningMaterial();
}

void Weapons::Start() {
  FighterScene* scene = world().FindObjectOfType<FighterScene>();
  _gamePlayManager = scene;
  // Without a scene the weapon is never listed; the other methods test the handle and carry on
  // without it.
  if (scene) scene->streetWeapons().Add(*this);
}

// Fighters keep what lies within their reach until the street tells them of a change.
void Weapons::OnDestroy() {
  // This only raises the change counter. The dead handles remain in the street's lists and are
  // passed over when the lying list is rebuilt.
  if (FighterScene* scene = _gamePlayManager.Get()) scene->streetWeapons().WeaponGone();
}

void Weapons::Update() {
  // A throw leaves the flag as it was and Land clears it, so a weapon thrown from the hand is not
  // held inside the street during its flight.
  if (!picked)
    ArenaLevel::KeepInsideStreet(transform(), ownBox_.Get(), _gamePlayManager.Get(),
                                 kStreetEndInset);
}

}  // namespace kf
