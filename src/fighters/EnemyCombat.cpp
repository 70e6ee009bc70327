// The enemy's attack decisions from its spot beside the player, and its
// answers to the player's blows and grabs.
#include <charconv>

#include "arena/Weapons.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/RandomPick.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// Distances to the spot: within kAtSpot the enemy stands there; within
// kSpecialReach it may throw a worn-out weapon, within kPropThrowReach a
// carried prop, within kLeapReach leap at the player.
constexpr float kAtSpot = 0.5f;
constexpr float kSpecialReach = 3.5f;
constexpr float kPropThrowReach = 2;
constexpr float kLeapReach = 1.5f;
// The blow of a jump attack comes this long after the jump.
constexpr float kJumpAttackDelay = 0.25f;
constexpr float kGuardTime = 0.5f;
constexpr float kCounterDelayLow = 0.2f;
constexpr float kCounterDelayHigh = 0.5f;

}  // namespace

bool PlayerStateForbidsAttack(AnimStates playerState, bool canAttackWhilePlayerInAir) {
  using enum AnimStates;
  if (static_cast<int>(playerState) >= static_cast<int>(GRABBED)) return false;
  if (InStates(playerState, StatesOf({KNOCKINGDOWN, ATTACK, JUMPATTACK, PICK, GRAB}))) return true;
  if (InStates(playerState, StatesOf({JUMP, AIR}))) return !canAttackWhilePlayerInAir;
  return false;
}

bool EnemyControl::CantCombo() {
  if (!world().random().Chance(_attackFreq)) return true;
  if (_combatLock) return true;
  const CharacterControl* player = Player();
  if (!player) return true;
  if (const PlayerControl* control = player->_playerControl.Get(); control && control->_inactive)
    return true;
  return PlayerStateForbidsAttack(player->_state, _canAttackWhilePlayerInAir);
}

bool EnemyControl::Combat() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter || !Player()) return false;
  const float toSpot = glm::distance(transform().position(), destinationPos);
  // Throws and leaps from near the spot set no pause.
  if (toSpot > kAtSpot && toSpot <= kSpecialReach && !CantCombo()) {
    if (HoldsWornOutWeapon() || (toSpot <= kPropThrowReach && fighter->_lifting)) {
      fighter->PunchCombo();  // throws it
      return true;
    }
    if (toSpot <= kLeapReach && !_gonnaPickWeapon && StartsJumpOrFlyingAttack()) return true;
  }
  if (toSpot > kAtSpot && fighter->_state != AnimStates::GRAB) return false;
  if (_gonnaPickWeapon) {
    fighter->PunchCombo();  // picks up the weapon within reach
    ReleaseClaim();
  } else {
    if (CantCombo()) return false;
    StartAttack();
  }
  CombatLock();
  return true;
}

bool EnemyControl::HoldsWornOutWeapon() const {
  const CharacterControl& fighter = *_characterControl.Get();
  if (fighter._holdedWeaopons.size() != 1) return false;
  const Weapons* weapon = fighter._holdedWeaopons.front().Get();
  return weapon && weapon->_useCount <= 0;
}

bool EnemyControl::StartsJumpOrFlyingAttack() {
  CharacterControl& fighter = *_characterControl.Get();
  Random& random = world().random();
  if (random.ChanceAtMost(_jumpAttackFreq)) {
    _jumpingAtackInProgress = true;
    fighter.Jump();
    CancelJumpingAttackInvoke();
    Invoke(kJumpingAttack, kJumpAttackDelay, [this] { JumpingAttack(); });
    return true;
  }
  if (random.ChanceAtMost(_flyingAttackFreq)) {
    if (random.CoinFlip())
      fighter.FlyingKickCombo();
    else
      fighter.FlyingPunchCombo();
    return true;
  }
  return false;
}

void EnemyControl::StartAttack() {
  Random& random = world().random();
  if (random.Chance(_grabFreq)) {
    _characterControl->GrabCombo(random.Chance(_flyingGrabFreq));
    return;
  }
  if (random.Chance(_comboAttackFreq)) {
    StartButtonCombo();
    return;
  }
  PunchOrKick();
}

// A combo of the fighter's own set, named by its presses as decimal text.
void EnemyControl::StartButtonCombo() {
  CharacterControl& fighter = *_characterControl.Get();
  const ComboSet* combos = fighter._combo.get();
  if (!combos) return;
  const int pick = RandomIndex(world().random(), combos->_combos.size(), fighter.DisplayName(),
                               "_combo._combos");
  if (pick < 0) return;
  char text[16];
  const auto [end, error] = std::to_chars(
      text, text + sizeof text, combos->_combos[static_cast<std::size_t>(pick)]._comboIndex);
  if (error != std::errc()) return;
  fighter.CheckCombo(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void EnemyControl::PunchOrKick() {
  CharacterControl& fighter = *_characterControl.Get();
  if (world().random().CoinFlip())
    fighter.KickCombo();
  else
    fighter.PunchCombo();
}

void EnemyControl::JumpingAttack() {
  if (_characterControl) PunchOrKick();  // in the air these are jump blows
}

void EnemyControl::CancelJumpingAttackInvoke() {
  CancelInvoke(kJumpingAttack);
  CancelInvoke(kCombatLock);
  CancelInvoke(kAttack);
}

// ---- answers to the player -----------------------------------------------------------

void EnemyControl::Defence() {
  if (!_characterControl || !world().random().ChanceAtMost(_defenceFreq)) return;
  RaiseGuardForAWhile();
}

void EnemyControl::RaiseGuardForAWhile() {
  _characterControl->Defence(true);
  CancelInvoke(kDefenceOff);
  Invoke(kDefenceOff, kGuardTime, [this] { DefenceOff(); });
}

void EnemyControl::DefenceOff() {
  if (CharacterControl* fighter = _characterControl.Get()) fighter->Defence(false);
}

void EnemyControl::AvoidGrab() {
  if (world().random().ChanceAtMost(_avoidGrabFreq)) AvoidGrabbing();
}

void EnemyControl::AvoidGrabbing() {
  if (!_characterControl) return;
  // A guard raised now turns the grab into a guard break; a strike that
  // starts turns it into a miss.
  if (world().random().CoinFlip())
    RaiseGuardForAWhile();
  else
    PunchOrKick();
}

void EnemyControl::AttackAfterEskiv() {
  CancelInvoke(kAttack);
  Invoke(kAttack, world().random().Range(kCounterDelayLow, kCounterDelayHigh),
         [this] { Attack(); });
}

void EnemyControl::Attack() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  fighter->ToIDLE();
  PunchOrKick();
}

}  // namespace kf
