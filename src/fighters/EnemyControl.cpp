/*
 * Loads an enemy's tuning, passes its stats to the fighter on the same object and picks, each
 * frame, between attacking and walking. AwakeProc has to find the fighter first, because SetValues
 * and UpdateProc do nothing without it. The pace comes from _combatLock: CombatLock sets it, a
 * timer clears it, and CantCombo refuses new attacks in between.
 */
#include "fighters/EnemyControl.h"

#include "fighters/CharacterControl.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// More weapons than lie about a busy street at once.
constexpr std::size_t kExpectedPickableWeapons = 32;

}  // namespace

void EnemyControl::ReadFields(const Fields& fields) {
  fields.Read("_boss", _boss);
  fields.Read("_health", _health);
  fields.Read("_punchPower", _punchPower);
  fields.Read("_kickPower", _kickPower);
  fields.Read("_weaponTecnique", _weaponTecnique);
  fields.Read("_name", _name);
  fields.Read("_seeDistance", _seeDistance);
  fields.Read("_combatRate", _combatRate);
  fields.Read("_attackFreq", _attackFreq);
  fields.Read("_comboAttackFreq", _comboAttackFreq);
  fields.Read("_grabFreq", _grabFreq);
  fields.Read("_flyingGrabFreq", _flyingGrabFreq);
  fields.Read("_defenceFreq", _defenceFreq);
  fields.Read("_eskivFreq", _eskivFreq);
  fields.Read("_avoidGrabFreq", _avoidGrabFreq);
  fields.Read("_jumpAttackFreq", _jumpAttackFreq);
  fields.Read("_flyingAttackFreq", _flyingAttackFreq);
  fields.Read("_canPickWeapon", _canPickWeapon);
  fields.Read("_canLift", _canLift);
  fields.Read("_canAttackWhilePlayerInAir", _canAttackWhilePlayerInAir);
  fields.Read("_canPickBanana", _canPickBanana);
  fields.Read("_orangeCount", _orangeCount);
  fields.Read("_orangeCounts", _orangeCounts);
}

bool EnemyControl::AwakeProc() {
  _characterControl = GetComponent<CharacterControl>();
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) {
    Log::Error("[EnemyControl] " + gameObject().name +
               ": no CharacterControl beside it — not set up");
    return false;
  }
  const bool ready = fighter->AwakeProc();
  // The weapon search runs every frame; its list keeps this room.
  _canPickableWeapons.reserve(kExpectedPickableWeapons);
  // Runs even when the fighter's own set-up returned false; the caller still gets that result.
  Seed();
  return ready;
}

// Refills current health to the maximum, so a call in mid-fight would heal the enemy. Grab damage
// is the mean of the other two: with both powers at 2, a kick does 1, a punch about 0.67 and a
// grab about 0.83.
void EnemyControl::SetValues() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  fighter->_currentHealth = fighter->_maximumHealth = _health;
  fighter->_weaponDamageMuliplyer = _weaponTecnique;
  fighter->_kickDamage = _kickPower * 0.5f;
  fighter->_punchDamage = _punchPower / 3;
  fighter->_grabDamage = (_punchPower / 3 + _kickPower * 0.5f) * 0.5f;
}

void EnemyControl::Seed() {
  Random& random = world().random();
  _stopDistance = random.Range(0.75f, 1.5f);
  const float speed = _characterControl ? _characterControl->_speed : 0.0f;
  _moveSpeed = random.Range(speed - 0.3f, speed + 0.3f);
  _jumpingAtackInProgress = false;
  // A freshly seeded enemy thus waits out one pause before it may attack.
  CombatLock();
}

void EnemyControl::CombatLock() {
  _combatLock = true;
  // Drops the unlock still pending from an earlier call, which would otherwise end this new pause
  // too soon.
  CancelInvoke(kCombatUnLock);
  Random& random = world().random();
  const bool grabbing = _characterControl && _characterControl->_state == AnimStates::GRAB;
  const float pause =
      grabbing ? random.Range(0.1f, 0.5f) : random.Range(_combatRate.x, _combatRate.y);
  Invoke(kCombatUnLock, pause, [this] { CombatUnLock(); });
}

CharacterControl* EnemyControl::Player() const { return _playerCharacterControl.Get(); }

// ---- the frame ---------------------------------------------------------------------

void EnemyControl::UpdateProc() {
  CharacterControl* fighter = _characterControl.Get();
  CharacterControl* player = Player();
  if (!fighter || !player) return;
  if (fighter->_state != AnimStates::IDLE) {
    // Acting or hit: the return to idle clears this and re-seeds.
    _dontMove = true;
    // The leap is carried forward along z, the way the fighter faces, for as long as the flag
    // stays set.
    if (_jumpingAtackInProgress)
      fighter->Movement(vec3(0, 0, static_cast<float>(fighter->_direction)));
    else if (fighter->_state == AnimStates::GRAB)
      Combat();  // goes on with the grab
    return;
  }
  // Back in idle with the flag still set, the enemy neither attacks nor walks.
  if (_dontMove) return;
  if (!_iSaw) {
    if (glm::distance(transform().position(), player->transform().position()) > _seeDistance)
      return;
    // Sight latches: the distance is not tested again while this holds, so backing away does not
    // shake the enemy off.
    _iSaw = true;
  }
  // Combat measures to the destinationPos that Movement left on an earlier frame; when it acts,
  // the walk is skipped.
  if (!Combat()) Movement();
}

}  // namespace kf
