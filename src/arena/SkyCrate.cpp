/*
 * Turns a level's crate record into a falling prop: Drop instantiates the template at a random
 * place, copies the record and damage into its BreakableObj and calls Throw on it. From there the
 * prop's own flight code does the hits and the breaking.
 */
#include "arena/SkyCrate.h"

#include "arena/BreakableObj.h"
#include "fighters/FighterScene.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

constexpr vec3 kTilt{45, -20, -15};

}  // namespace

GameObject* SkyCrate::Drop(FighterScene& scene, const DropCrate& record, float damage) {
  World& world = scene.world();
  Random& random = world.random();
  const float depth = random.Range(1.0f, -1.0f);
  const StreetBounds bounds = scene.Bounds();
  const float along = random.Range(bounds.left, bounds.right);
  GameObject* crate =
      Instantiate(world, "Crate", vec3(depth, kHeight, along), EulerRotation(kTilt));
  if (!crate) return nullptr;
  BreakableObj* prop = crate->GetComponent<BreakableObj>();
  if (!prop) {
    Log::Error("[BreakableObj] the template \"Crate\" has no BreakableObj — the crate cannot fall");
    return crate;
  }
  prop->_spawnBananaChance = static_cast<float>(record._bananaChance);
  prop->_spawnWeapons = record._weapons;
  prop->_spawnChance = static_cast<float>(record._spawnChance);
  // Set before Throw, which applies the force at once; zero leaves the fall to gravity.
  prop->_throwForce = vec2(0, 0);
  prop->_throwAttack._poweredAttack = true;
  prop->_throwAttack._knockDown = false;
  prop->_currentDamage = damage;
  // With zero force the side does not bend the fall; it is the direction handed on with the blow.
  const int direction = random.Range(0, 2) == 0 ? -1 : 1;
  prop->Throw(direction, LayerMask::GetMask({"Player", "DestroyableObject", "Enemy"}));
  return crate;
}

}  // namespace kf
