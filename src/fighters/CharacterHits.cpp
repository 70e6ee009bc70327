// Where a blow lands: the hit box in front of the attacker, the hit check of
// the move in progress, and whether a fighter can be hit at all.
#include <algorithm>

#include "arena/BreakableObj.h"
#include "arena/Weapons.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// The hit box stands this high above the root.
constexpr float kHitBoxHeight = 1;
constexpr float kShakeOnHit = 0.1f;
constexpr float kShakeOnComboHit = 0.2f;

}  // namespace

// The box runs from the root to size.x ahead: with size.x 2 and direction -1 the centre lies 1
// behind on z and the half depth is 1, covering z from -2 to 0. The result is the member buffer
// that GrabFight and LiftObject also fill, so use it before the next query.
const std::vector<BoxCollider*>& CharacterControl::DrawHitBox(vec2 size) {
  const float forward = size.x * static_cast<float>(_direction) * 0.5f;
  const vec3 center = transform().position() + vec3(0, kHitBoxHeight, forward);
  world().physics().OverlapBox(center, vec3(_hitZdistance, size.y, size.x * 0.5f), HitLayerMask,
                               hitBox_);
  return hitBox_;
}

void CharacterControl::Check4Hit() {
  const AttackO* move = _currentAttackObject;
  if (!move) return;
  const std::vector<BoxCollider*>& found = DrawHitBox(move->CollSize);
  const bool foundAnything = !found.empty();
  bool connected = false;
  for (BoxCollider* collider : found) {
    const bool hitBefore =
        std::any_of(_hitBefore.begin(), _hitBefore.end(),
                    [collider](const Handle<BoxCollider>& seen) { return seen.Get() == collider; });
    if (hitBefore) continue;
    // Remembered before any other test, so repeated checks strike a collider once, and a fighter
    // that could not react this time is not tried again until the list is cleared.
    _hitBefore.emplace_back(collider);
    if (collider->gameObject().layer() == DestroyableObjectLayer) {
      if (auto* prop = collider->gameObject().GetComponent<BreakableObj>();
          prop && !prop->_lifted())
        prop->Breake(_direction);
      continue;
    }
    CharacterControl* victim = collider->gameObject().GetComponent<CharacterControl>();
    if (!victim || victim == this || !victim->CanReact(*move)) continue;
    if (IsPlayer())
      if (EnemyControl* ai = victim->_enemyControl.Get()) ai->Defence();
    // Kept from before the reaction, which may change the state. A blow on a fighter already down
    // or falling does not advance the combo.
    const AnimStates before = victim->_state;
    victim->_attackDirection = _direction;
    // A raised speed multiplier acts as a switch here, not a factor: damage 10 at 1.2 becomes 20,
    // not 12.
    const float damage = _currentDamage * (_powerUpSpeedMultiplyer > 1 ? 2.0f : 1.0f);
    Weapons* weapon = _usedWeapon.Get();
    victim->MakeReaction(*move, damage, weapon, weapon != nullptr, true);
    if (before != AnimStates::KNOCKDOWN && before != AnimStates::KNOCKINGDOWN) connected = true;
  }
  if (_test) {
    ++_comboInd;
    return;
  }
  // Only an empty box ends the combo. When it holds just props or colliders struck earlier,
  // connected stays false and the count is left as it was.
  if (!foundAnything) {
    _comboInd = 0;
    return;
  }
  if (IsPlayer()) _standingGrabCount = 0;
  if (move->_attackStyle != AttackStyle::PowerAttack)
    ShakeCamera(_comboStarts ? kShakeOnComboHit : kShakeOnHit);
  if (!connected) return;
  ++_comboInd;
  if (Weapons* weapon = _usedWeapon.Get()) WearWeapon(*weapon);
}

bool CharacterControl::IsPlayer() const { return _playerControl.Get() != nullptr; }

bool CharacterControl::CanReact(const AttackO& move) const {
  // The table lets a lying fighter react; this narrows it to ground attacks.
  if (_state == AnimStates::KNOCKDOWN && move._attackType != AttackType::GroundAttack) return false;
  if (const PlayerControl* player = _playerControl.Get(); player && player->_inactive) return false;
  return Permits(FighterAction::React, _state);
}

}  // namespace kf
