#include "fighters/EnemyControl.h"

#include "fighters/CharacterControl.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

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
    Log::Error("[EnemyControl] " + gameObject().name + ": no CharacterControl beside it — not set up");
    return false;
  }
  const bool ready = fighter->AwakeProc();
  Seed();
  return ready;
}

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
  CombatLock();
}

void EnemyControl::CombatLock() {
  _combatLock = true;
  CancelInvoke(kCombatUnLock);
  Random& random = world().random();
  const bool grabbing = _characterControl && _characterControl->_state == AnimStates::GRAB;
  const float pause = grabbing ? random.Range(0.1f, 0.5f) : random.Range(_combatRate.x, _combatRate.y);
  Invoke(kCombatUnLock, pause, [this] { CombatUnLock(); });
}

namespace {

constexpr float kGuardTime = 0.5f;
constexpr float kCounterDelayLow = 0.2f;
constexpr float kCounterDelayHigh = 0.5f;

}  // namespace

void EnemyControl::Defence() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter || !world().random().ChanceAtMost(_defenceFreq)) return;
  fighter->Defence(true);
  CancelInvoke(kDefenceOff);
  Invoke(kDefenceOff, kGuardTime, [this] { DefenceOff(); });
}

void EnemyControl::AvoidGrab() {
  if (world().random().ChanceAtMost(_avoidGrabFreq)) AvoidGrabbing();
}

void EnemyControl::AvoidGrabbing() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  if (world().random().CoinFlip()) {
    // A guard raised now turns the grab into a guard break.
    fighter->Defence(true);
    CancelInvoke(kDefenceOff);
    Invoke(kDefenceOff, kGuardTime, [this] { DefenceOff(); });
    return;
  }
  // A strike that starts turns the grab into a miss.
  if (world().random().CoinFlip()) fighter->KickCombo();
  else fighter->PunchCombo();
}

void EnemyControl::DefenceOff() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->Defence(false);
}

void EnemyControl::AttackAfterEskiv() {
  CancelInvoke(kAttack);
  Invoke(kAttack, world().random().Range(kCounterDelayLow, kCounterDelayHigh), [this] { Attack(); });
}

void EnemyControl::Attack() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  fighter->ToIDLE();
  if (world().random().CoinFlip()) fighter->KickCombo();
  else fighter->PunchCombo();
}

void EnemyControl::CancelJumpingAttackInvoke() {
  CancelInvoke(kJumpingAttack);
  CancelInvoke(kCombatLock);
  CancelInvoke(kAttack);
}

void EnemyControl::JumpingAttack() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  if (world().random().CoinFlip()) fighter->KickCombo();
  else fighter->PunchCombo();
}

}  // namespace kf
