// Choosing and starting moves: the punch and kick chains, the power, flying
// and rear attacks, attacks in the air and on a lying fighter, the ultimate,
// and the sequence that performs a move.
#include <string>
#include <string_view>

#include "fighters/CharacterControl.h"
#include "fighters/FighterScene.h"
#include "fighters/PlayerControl.h"
#include "fighters/RandomPick.h"
#include "platform/core/LineText.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progression/UpgradeEconomy.h"

namespace kf {
namespace {

// Below this height a punch or kick in the air is too late to start.
constexpr float kAirAttackHeight = 0.6f;
constexpr float kPowerPunchDamage = 2;
constexpr float kFlyingDamage = 1.5f;
constexpr float kChainPause = 1;  // seconds after a chained blow before the chain starts over
constexpr float kPowerPunchEffectTime = 1;
constexpr float kPowerAttackCameraPull = -1;
// The reach of the look for a lying fighter in front.
constexpr vec2 kGroundFightBox{1, 1.7f};
constexpr float kAirCheckDelay = 0.1f;
constexpr float kUltimateCheckInterval = 0.1f;

std::string SetName(const AttackSet& set) {
  return set.origin.field.empty() ? set.origin.file : set.origin.file + " " + set.origin.field;
}

int SetSize(const std::vector<AttackSetRef>& sets, int index) {
  if (index < 0 || index >= static_cast<int>(sets.size()) || !sets[static_cast<std::size_t>(index)])
    return 0;
  return static_cast<int>(sets[static_cast<std::size_t>(index)]->_attacks.size());
}

// Written into a line of its own: an ultimate in a busy fight allocates nothing.
void LogUltimateDamage(float damage) {
  Log::Info(LineText() << "[CharacterControl] Ultimate dmg/hit = " << damage);
}

}  // namespace

// ---- the seven attack operations -------------------------------------------------

// Steps common to every attack button: the gate, a carried prop, the base
// damage. True when the attack goes on.
bool CharacterControl::BeginAttack(Limb limb) {
  if (CantAttack()) return false;
  if (_lifting) {
    LiftThrow();
    return false;
  }
  _currentDamage = limb == Limb::Punch ? _punchDamage : _kickDamage;
  return true;
}

// Pressed while holding a grabbed opponent: a ground blow on a ground grab,
// else the finisher of a random chain; null while the grab move still waits.
AttackSet* CharacterControl::GrabFinisherSet(Limb limb) {
  if (_waitingGrabReaction) return nullptr;
  if (_groundGrab) return (limb == Limb::Punch ? _groundPunches : _groundKicks).get();
  std::vector<AttackSetRef>& sets = limb == Limb::Punch ? _punches : _kicks;
  int& setInd = limb == Limb::Punch ? _punchInd : _kickInd;
  const int pick = RandomIndex(world().random(), sets.size(), DisplayName(),
                               limb == Limb::Punch ? "_punches" : "_kicks");
  if (pick < 0) return nullptr;
  setInd = pick;
  _comboInd = SetSize(sets, pick) - 1;
  return sets[static_cast<std::size_t>(pick)].get();
}

// The punch or kick chain on the ground. The chain counter is shared by both
// chains, so it is measured against the set it is about to index.
AttackSet* CharacterControl::ChainSet(Limb limb) {
  std::vector<AttackSetRef>& sets = limb == Limb::Punch ? _punches : _kicks;
  std::vector<AttackSetRef>& otherSets = limb == Limb::Punch ? _kicks : _punches;
  int& setInd = limb == Limb::Punch ? _punchInd : _kickInd;
  int& otherInd = limb == Limb::Punch ? _kickInd : _punchInd;
  const std::string_view field = limb == Limb::Punch ? "_punches" : "_kicks";
  Random& random = world().random();
  if (!otherSets.empty()) otherInd = random.Range(0, static_cast<int>(otherSets.size()));
  if (sets.empty()) {
    RandomIndex(random, 0, DisplayName(), field);
    return nullptr;
  }
  const int count = static_cast<int>(sets.size());
  if (_comboInd >= SetSize(sets, setInd)) {
    _comboInd = 0;
    setInd = random.Range(0, count);
  } else if (_comboInd == 0) {
    setInd = random.Range(0, count);
  }
  if (_test) setInd = count - 1;
  if (_comboInd >= SetSize(sets, setInd)) _comboInd = 0;
  return sets[static_cast<std::size_t>(setInd)].get();
}

void CharacterControl::PunchCombo() {
  if (!BeginAttack(Limb::Punch)) return;
  AttackSet* set = nullptr;
  if (_state == AnimStates::GRAB) {
    set = GrabFinisherSet(Limb::Punch);
  } else {
    SetAnimFloat("Speed", 0);
    if (_state == AnimStates::JUMP || _state == AnimStates::AIR) {
      if (DistanceToGround() <= kAirAttackHeight) return;
      set = _jumpPunches.get();
    } else if (WeaponAction()) {
      return;
    } else if (_groundPunches && !_groundPunches->_attacks.empty() && GroundFight()) {
      set = _groundPunches.get();
    } else {
      set = ChainSet(Limb::Punch);
    }
  }
  if (set) PrepeareAttack(*set);
}

void CharacterControl::KickCombo() {
  if (!BeginAttack(Limb::Kick)) return;
  AttackSet* set = nullptr;
  if (_state == AnimStates::GRAB) {
    set = GrabFinisherSet(Limb::Kick);
  } else {
    SetAnimFloat("Speed", 0);
    if (_state == AnimStates::JUMP || _state == AnimStates::AIR) {
      if (DistanceToGround() <= kAirAttackHeight) return;
      set = _jumpKicks.get();
    } else if (_groundKicks && !_groundKicks->_attacks.empty() && GroundFight()) {
      set = _groundKicks.get();
    } else {
      set = ChainSet(Limb::Kick);
    }
  }
  if (set) PrepeareAttack(*set);
}

void CharacterControl::PowerPunchCombo() {
  SpecialAttack(Limb::Punch, _powerPunchs, "_powerPunchs", kPowerPunchDamage, false);
}
void CharacterControl::FlyingPunchCombo() {
  SpecialAttack(Limb::Punch, _flyingPunchs, "_flyingPunchs", kFlyingDamage, true);
}
void CharacterControl::FlyingKickCombo() {
  SpecialAttack(Limb::Kick, _flyingKicks, "_flyingKicks", kFlyingDamage, true);
}
// The caller sets `_backAttack` before and turns the facing after.
void CharacterControl::BackPunchCombo() {
  SpecialAttack(Limb::Punch, _punchBacks, "_punchBacks", 1, false);
}
void CharacterControl::BackKickCombo() {
  SpecialAttack(Limb::Kick, _kickBacks, "_kickBacks", 1, false);
}

// The power, flying and rear attacks: their own set and damage, except during
// a grab, where every attack button plays a plain finisher.
void CharacterControl::SpecialAttack(Limb limb, const AttackSetRef& set, std::string_view field,
                                     float damageFactor, bool flying) {
  if (!BeginAttack(limb)) return;
  AttackSet* chosen = nullptr;
  if (_state == AnimStates::GRAB) {
    chosen = GrabFinisherSet(limb);
  } else {
    SetAnimFloat("Speed", 0);
    if (flying) _flyingAttack = true;
    _currentDamage *= damageFactor;
    chosen = set.get();
    if (!chosen)
      Log::Error("[CharacterControl] " + std::string(DisplayName()) + ": no '" +
                 std::string(field) + "' — the attack is skipped");
  }
  if (chosen) PrepeareAttack(*chosen);
}

// ---- starting and performing a move ---------------------------------------------

void CharacterControl::PrepeareAttack(AttackSet& set) {
  const int count = static_cast<int>(set._attacks.size());
  if (!set._comboStyle) {
    // The set's name is spelled out only for the error line of an empty set.
    const std::string name = set._attacks.empty() ? SetName(set) : std::string();
    const int pick = RandomIndex(world().random(), set._attacks.size(), DisplayName(), name);
    if (pick >= 0) MakeAttack(set._attacks[static_cast<std::size_t>(pick)]);
    return;
  }
  if (_comboInd < 0 || _comboInd >= count) {
    Log::Error("[CharacterControl] " + std::string(DisplayName()) + ": move " +
               std::to_string(_comboInd) + " is out of range of the set " + SetName(set) + " (" +
               std::to_string(count) + " moves) — not started");
    return;
  }
  MakeAttack(set._attacks[static_cast<std::size_t>(_comboInd)]);
  CancelInvoke(kCancelCombo);
  Invoke(kCancelCombo, kChainPause, [this] { CancelCombo(); });
}

// Most moves are done once their clip plays: their blows land at the clip's
// "Check4Hit" events and its "AttackLock" event ends the commitment. Only
// attacks in the air and the ultimate check for hits themselves, over time.
void CharacterControl::MakeAttack(AttackO& move) {
  _hitBefore.clear();
  _usedWeapon = {};
  _state = AnimStates::ATTACK;
  _attackLock = true;
  _currentAttackObject = &move;
  if (move._attackStyle == AttackStyle::PowerAttack) {
    if (IsPlayer()) {
      PushCamera(kPowerAttackCameraPull);
      PlayVoice("PowerUp");
      SetPowerUpHandEffects(true);
      CancelInvoke(kEndPowerPunchEffect);
      Invoke(kEndPowerPunchEffect, kPowerPunchEffectTime, [this] { EndPowerPunchEffect(); });
      move.Attack._mirrorAnimation = _direction == -1;
    } else {
      move.Attack._mirrorAnimation = _direction == 1;
    }
  }
  SetAnimationState("Attack", move.Attack);
  if (move._attackType == AttackType::JumpAttack) {
    SetAnimBool("JumpAttacking", true);
    _state = AnimStates::JUMPATTACK;
    StartSequence(AttackInTheAir(&move));
  } else if (move._isUltimate) {
    StartSequence(AttackInTheAir(&move));
  }
}

// An attack in the air hits whatever it meets until the fighter lands or is
// hit; an ultimate (which may start in the air) hits every 0.1 s, everyone in
// its box again each time, until the fighter is back in idle.
Sequence CharacterControl::AttackInTheAir(AttackO* move) {
  if (move->_attackType == AttackType::JumpAttack) {
    co_await Wait(kAirCheckDelay);
    while (_state == AnimStates::JUMPATTACK) {
      Check4Hit();
      co_await NextFrame();
    }
    if (!move->_isUltimate) co_return;
  }
  while (true) {
    if (_state == AnimStates::IDLE) {
      PowerUpEnd();
      if (FighterScene* scene = _gamePlayManager.Get()) scene->ResetRage();
      co_return;
    }
    co_await Wait(kUltimateCheckInterval);
    _hitBefore.clear();
    Check4Hit();
    co_await NextFrame();
  }
}

void CharacterControl::EndPowerPunchEffect() {
  if (PlayerPoweredUp()) return;
  GameObject* left = powerUpEffectLeft.Get();
  if (left && left->activeSelf()) SetPowerUpHandEffects(false);
}

bool CharacterControl::GroundFight() {
  for (BoxCollider* collider : DrawHitBox(kGroundFightBox)) {
    if (collider->gameObject().layer() == DestroyableObjectLayer) continue;
    const CharacterControl* other = collider->gameObject().GetComponent<CharacterControl>();
    if (other && other->_state == AnimStates::KNOCKDOWN) return true;
  }
  return false;
}

// A rear attack hands the model its new facing, which it turns to at its next
// turning step.
void CharacterControl::AttackLock() {
  _attackLock = false;
  _flyingAttack = false;
  if (_backAttack) {
    _backAttack = false;
    _rot = _direction == 1 ? 0.0f : 180.0f;
  }
}

// ---- the ultimate -----------------------------------------------------------------

float CharacterControl::UltimateDamage() const {
  const PlayerControl* player = _playerControl.Get();
  if (!player) return _punchDamage;
  return (player->_punchPowerU + player->_kickPowerU) / UpgradeEconomy::GetUltDivisor() *
         _weaponDamageMuliplyer;
}

bool CharacterControl::UltimateCombo() {
  if (Refused(FighterAction::Ultimate)) return false;
  if (_lifting) {
    LiftThrow();
    return false;
  }
  if (_state == AnimStates::GRAB) return false;
  _currentDamage = UltimateDamage();
  if (IsPlayer()) LogUltimateDamage(_currentDamage);
  SetAnimFloat("Speed", 0);
  if (!_ultimateSkill) {
    Log::Error("[CharacterControl] " + std::string(DisplayName()) +
               ": no '_ultimateSkill' — no ultimate");
    return false;
  }
  PrepeareAttack(*_ultimateSkill);
  return true;
}

}  // namespace kf
