/*
 * Extends Pickup with a heal amount: Awake reports the banana to the scene, Spawn tosses it from a
 * point with a force drawn from the world's random source, and Picked passes the heal percentage
 * and the banana's transform to the scene.
 */
#include "arena/Banana.h"

#include "arena/ThrowPhysics.h"
#include "fighters/FighterScene.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

void Banana::ReadFields(const Fields& fields) {
  Pickup::ReadFields(fields);
  fields.Read("_healthPercent", _healthPercent);
}

void Banana::Awake() {
  Pickup::Awake();
  if (FighterScene* scene = _gamePlayManager.Get()) scene->BananaSpawned(transform());
}

void Banana::Spawn(vec3 position, int direction) {
  World& game = world();
  Pop(position, ThrowPhysics::DropForce(game.random(), static_cast<float>(direction),
                                        ThrowPhysics::PushScale(game)));
}

void Banana::Picked(FighterScene& scene) { scene.PickBanana(_healthPercent, transform()); }

}  // namespace kf
