/*
 * Adds to the shared pickup a random pop on Spawn, its own field, and a call to the scene's
 * PickOrange when picked.
 */
#include "arena/Orange.h"

#include "arena/ThrowPhysics.h"
#include "fighters/FighterScene.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

void Orange::ReadFields(const Fields& fields) {
  Pickup::ReadFields(fields);
  fields.Read("_orangeCount", _orangeCount);
}

void Orange::Spawn(vec3 position) {
  World& game = world();
  Random& random = game.random();
  const float scale = ThrowPhysics::PushScale(game);
  const float sideways = random.Range(-0.2f, 0.2f);
  const float along = random.Range(-0.4f, 0.4f);
  // At scale 1 the push is 1.5 up, within 0.2 across and within 0.4 along.
  Pop(position, vec3(sideways * scale, 1.5f * scale, along * scale));
}

void Orange::Picked(FighterScene& scene) { scene.PickOrange(*this); }

}  // namespace kf
