/*
 * Sets a prop up, and breaks it when its time comes. Awake finds the scene, body and pieces and
 * keeps them in handles, which the later steps check before use, so a prop lacking one of them
 * skips that part. Breake is the single way to the broken state: it ends any flight, swaps the
 * prop for its pieces, then drops oranges, banana and weapon in turn. The drops share the world's
 * random source, so their order decides which draw each one gets.
 */
#include "arena/BreakableObj.h"

#include "arena/ArenaLevel.h"
#include "arena/ArenaMoves.h"
#include "arena/Banana.h"
#include "arena/Flicker.h"
#include "arena/Orange.h"
#include "arena/ThrowPhysics.h"
#include "arena/WeaponNames.h"
#include "fighters/FighterScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// The pieces lie this long before they blink out.
constexpr float kPiecesLie = 1;

}  // namespace

void BreakableObj::_lifted(bool value) {
  lifted = value;
  if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(!value);
}

void BreakableObj::ReadFields(const Fields& fields) {
  fields.Read("_breakSound", _breakSound);
  ArenaMoves::ReadAnimation(fields, "_liftAnimation", _liftAnimation);
  ArenaMoves::ReadAnimation(fields, "_liftOwerWriteAnimation", _liftOwerWriteAnimation);
  ArenaMoves::ReadAttack(fields, "_throwAttack", _throwAttack);
  fields.Read("_throwDamage", _throwDamage);
  fields.Read("_throwForce", _throwForce);
  fields.Read("_orangeCount", _orangeCount);
  fields.Read("_spawnBananaChance", _spawnBananaChance);
  fields.Read("_bananaHealthPercent", _bananaHealthPercent);
  fields.Read("_spawnWeapons", _spawnWeapons);
  fields.Read("_spawnChance", _spawnChance);
}

void BreakableObj::Awake() {
  FighterScene* scene = world().FindObjectOfType<FighterScene>();
  _gamePlayManager = scene;
  _myRigidBody = GetComponent<Rigidbody>();
  if (Rigidbody* body = _myRigidBody.Get()) body->SetKinematic(true);
  ThrowPhysics::LetItemsPassFighters(world().physics());
  ThrowPhysics::ReserveHitLists(hitBox_, _hitBefore);
  Transform& self = transform();
  if (self.childCount() > 0) self.GetChild(0)->gameObject().SetActive(true);
  if (self.childCount() > 1) {
    // Children are taken by position, so their order in the template matters. With fewer than two,
    // the handles stay empty and the prop breaks without pieces.
    GameObject& pieces = self.GetChild(1)->gameObject();
    _breakeGfx = &pieces;
    _flicker = pieces.GetComponent<Flicker>();
    // The pieces outlive the prop: they lie in the street after it is gone.
    pieces.transform().SetParent(scene ? &scene->transform() : nullptr);
    pieces.SetActive(false);
  }
  // Looked up here because PlacePiecesOnGround builds its ray mask from this number; until Awake
  // has run it is -1.
  EnvironmentLayer = Layers::NameToLayer("Environment");
  destroyableLayer_ = Layers::NameToLayer("DestroyableObject");
}

void BreakableObj::AddForce(vec2 force, float direction) {
  if (Rigidbody* body = _myRigidBody.Get())
    ThrowPhysics::Push(*body, force, direction, ThrowPhysics::kPropSpin,
                       ThrowPhysics::PushScale(world()));
}

// ---- breaking ------------------------------------------------------------------

void BreakableObj::Breake(int direction) {
  if (broken_) return;
  // Set before anything is dropped, so a further call, even one made during the steps below,
  // cannot drop the contents twice.
  broken_ = true;
  _throwedCheck = false;
  _throwed = false;
  // Otherwise the delayed call of a throw could still fire on a prop that is already broken.
  CancelInvoke(kFlightOver);
  // Moved while still hidden, so the pieces do not show at their old place first.
  PlacePiecesOnGround();
  if (GameObject* pieces = _breakeGfx.Get()) pieces->SetActive(true);
  ArenaLevel::PlaySound(_gamePlayManager.Get(), _breakSound);
  if (Flicker* flicker = _flicker.Get()) flicker->StartFlicker(kPiecesLie);
  DropOranges();
  DropBanana(direction);
  DropWeapon(direction);
  // The prop is switched off rather than destroyed, and comes last because the drops above still
  // read its position.
  gameObject().SetActive(false);
}

void BreakableObj::PlacePiecesOnGround() {
  GameObject* pieces = _breakeGfx.Get();
  if (!pieces) return;
  RaycastHit ground;
  // Starting one unit above the root keeps the ray from beginning under the road when the prop has
  // sunk a little. It is 10 long, so it finds ground down to 9 below the root. With no hit the
  // pieces stay where they were.
  const vec3 from = transform().position() + vec3(0, 1, 0);
  if (world().physics().Raycast(from, vec3(0, -1, 0), 10, LayerMask::Of(EnvironmentLayer), ground))
    pieces->transform().SetPosition(ground.point);
}

// Only what the pool still holds: a prop whose oranges were not planned at
// set-up (a crate with a count of its own) may find it empty.
void BreakableObj::DropOranges() {
  FighterScene* scene = _gamePlayManager.Get();
  if (!scene) return;
  for (int i = 0; i < _orangeCount; ++i) {
    Orange* orange = scene->TakeOrange();
    if (!orange) return;
    // Each orange counts for one, so `_orangeCount` of the prop is the number of oranges thrown
    // out, not the worth of a single one.
    orange->_orangeCount = 1;
    orange->Spawn(transform().position());
  }
}

void BreakableObj::DropBanana(int direction) {
  // Whole numbers from 0 to 99. A chance of 30 passes on 0 to 29, which is 30 in 100; 0 never
  // passes and 100 always does. The draw is taken even at chance 0, so it always uses up one
  // random number.
  const int draw = world().random().Range(0, 100);
  if (!(_spawnBananaChance > static_cast<float>(draw))) return;
  const vec3 position = transform().position();
  GameObject* object = Instantiate(world(), "Banana", position, quat(1, 0, 0, 0));
  Banana* banana = object ? object->GetComponent<Banana>() : nullptr;
  if (!banana) return;
  // Zero means the prop sets no heal of its own, and the banana keeps the one from its template.
  if (_bananaHealthPercent > 0) banana->_healthPercent = _bananaHealthPercent;
  banana->Spawn(position, direction);
}

void BreakableObj::DropWeapon(int direction) {
  if (_spawnWeapons.empty()) return;
  Random& random = world().random();
  if (!(_spawnChance > static_cast<float>(random.Range(0, 100)))) return;
  // Each entry is equally likely, so repeating one raises its odds: {2, 2, 5} gives weapon 2 two
  // times in three.
  const int index = _spawnWeapons[static_cast<std::size_t>(
      random.Range(0, static_cast<int>(_spawnWeapons.size())))];
  GameObject* weapon = WeaponNames::Create(world(), index, transform().position(),
                                           "the drop list of prop ", gameObject().name);
  if (!weapon) return;
  if (auto* body = weapon->GetComponent<Rigidbody>())
    body->AddForce(ThrowPhysics::DropForce(random, static_cast<float>(direction),
                                           ThrowPhysics::PushScale(world())),
                   ForceMode::Force);
}

}  // namespace kf
