#include "arena/Banana.h"

#include "arena/ThrowPhysics.h"
#include "level/GamePlayManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

void Banana::ReadFields(const Fields& fields) {
  Pickup::ReadFields(fields);
  fields.Read("_healthPercent", _healthPercent);
}

void Banana::Awake() {
  Pickup::Awake();
  if (GamePlayManager* level = _gamePlayManager.Get()) level->BananaSpawned(transform());
}

void Banana::Spawn(vec3 position, int direction) {
  World& game = world();
  Pop(position, ThrowPhysics::DropForce(game.random(), static_cast<float>(direction),
                                        ThrowPhysics::PushScale(game)));
}

void Banana::Picked(GamePlayManager& level) { level.PickBanana(_healthPercent, transform()); }

}  // namespace kf
