/*
 * Carries a pickup from its pop to the moment it is taken. Awake caches the components and hides
 * the effect, Pop places and pushes the body and schedules SetPickable, and Update tests the
 * player's distance once _pickable is set. The derived class decides through Picked what picking
 * does.
 */
#include "arena/Pickup.h"

#include "arena/ArenaLevel.h"
#include "arena/ThrowPhysics.h"
#include "fighters/CharacterControl.h"
#include "fighters/FighterScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

void Pickup::ReadFields(const Fields& fields) { fields.Read("_pickUpRange", _pickUpRange); }

void Pickup::Awake() {
  _myTransform = &transform();
  _myRigidBody = GetComponent<Rigidbody>();
  ownBox_ = GetComponent<BoxCollider>();
  _gamePlayManager = world().FindObjectOfType<FighterScene>();
  ThrowPhysics::LetItemsPassFighters(world().physics());
  if (transform().childCount() > 1) {
    GameObject& effect = transform().GetChild(1)->gameObject();
    _pickUpEffect = &effect;
    effect.SetActive(false);
  }
}

void Pickup::Pop(vec3 position, vec3 force) {
  gameObject().SetActive(true);
  transform().SetPosition(position);
  if (Rigidbody* body = _myRigidBody.Get()) body->AddForce(force, ForceMode::Force);
  Invoke(kSetPickable, kPickableAfter, [this] { SetPickable(); });
}

void Pickup::Update() {
  FighterScene* scene = _gamePlayManager.Get();
  // Runs before the _pickable test, so a body still popping out is held inside the street too.
  ArenaLevel::KeepInsideStreet(transform(), ownBox_.Get(), scene, StreetEndInset());
  if (!_pickable || !scene) return;
  const CharacterControl* player = scene->PlayerFighter();
  if (!player ||
      glm::distance(player->transform().position(), transform().position()) > _pickUpRange)
    return;
  if (GameObject* effect = _pickUpEffect.Get()) {
    effect->SetActive(true);
    // Detached before the pickup is switched off, since an inactive parent would hide the effect
    // as well.
    effect->transform().SetParent(nullptr);
  }
  Picked(*scene);
  gameObject().SetActive(false);
}

}  // namespace kf
