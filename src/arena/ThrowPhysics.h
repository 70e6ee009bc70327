#pragma once
// What thrown weapons and thrown props share: the spinning push, the hit box
// they sweep through the street, the list of colliders a flight has already
// hit, and how long a flight may last before it counts as landed (a throw
// that leaves the street never meets the ground).
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Layers.h"
#include "platform/scene/Object.h"

namespace kf {

class BoxCollider;
class CharacterControl;
class PhysicsWorld;
class Random;
class Rigidbody;
class World;

struct ThrowPhysics {
  // The first hit check waits this long after the throw.
  static constexpr float kFirstCheckDelay = 0.01f;
  // A flight that has not met the ground by then lands where it is.
  static constexpr float kLongestFlight = 5;
  // Torque factors of the spin against the throw direction.
  static constexpr float kWeaponSpin = 20;
  static constexpr float kPropSpin = 40;
  // Half depth of the hit box: the whole width of the street's band.
  static constexpr float kHitBoxHalfDepth = 1.5f;

  // A push of one physics step: fixed step × the push multiplier.
  static float PushScale(const World& world);

  // Stops the body, pushes it along z by force.x × direction and up by
  // force.y, and spins it about the vertical axis against its direction.
  static void Push(Rigidbody& body, vec2 force, float direction, float spin, float scale);

  // A drop from a broken prop: slightly sideways, up, and forward along the
  // break direction (a × s, 1.5 × s, b × direction × s).
  static vec3 DropForce(Random& random, float direction, float scale);

  // Colliders on `mask` in the unrotated box of half extents
  // (1.5, collSize.y, collSize.x / 2) around `center`; the list is reused.
  static void HitBox(PhysicsWorld& physics, vec3 center, vec2 collSize, LayerMask mask,
                     std::vector<BoxCollider*>& found);

  // Gives a hit box and its hit list room for a crowded street at set-up,
  // so that no throw or blow allocates in the middle of a fight.
  static void ReserveHitLists(std::vector<BoxCollider*>& found,
                              std::vector<Handle<BoxCollider>>& hitBefore);

  // Adds the collider to the flight's list; false if it was there already.
  static bool FirstHitOf(std::vector<Handle<BoxCollider>>& hitBefore, BoxCollider& collider);

  // Carried, thrown and lying things ("Item") pass through fighters: a held
  // weapon must not push its holder, and a throw hits through its checks.
  static void LetItemsPassFighters(PhysicsWorld& physics);

  // Lying fighters and dead ones are flown over.
  static bool IsDownOrDead(const CharacterControl& fighter);
};

}  // namespace kf
