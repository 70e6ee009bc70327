#include "arena/Pickup.h"

#include "arena/ArenaLevel.h"
#include "arena/ThrowPhysics.h"
#include "fighters/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

void Pickup::ReadFields(const Fields& fields) { fields.Read("_pickUpRange", _pickUpRange); }

void Pickup::Awake() {
  _myTransform = &transform();
  _myRigidBody = GetComponent<Rigidbody>();
  _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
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
  GamePlayManager* level = _gamePlayManager.Get();
  ArenaLevel::KeepInsideStreet(transform(), level, StreetEndInset());
  if (!_pickable || !level) return;
  const CharacterControl* player = level->PlayerFighter();
  if (!player ||
      glm::distance(player->transform().position(), transform().position()) > _pickUpRange)
    return;
  if (GameObject* effect = _pickUpEffect.Get()) {
    effect->SetActive(true);
    effect->transform().SetParent(nullptr);
  }
  Picked(*level);
  gameObject().SetActive(false);
}

}  // namespace kf
