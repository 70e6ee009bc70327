/*
 * Sets up the player's side of a fighter and runs its upgraded stats, grace time, ultimate and
 * revive. AwakeProc finds the CharacterControl on the same object, and the later steps reach the
 * fighter through that handle. Grace rests on two shared flags: MakeInaktive raises _inactive and
 * schedules CancelInactive to lower it, while _waitForInput holds it up until WaitforInput ends
 * the wait. UltimateSkill spends _powerUpCharacter and hands over to the animator; Reset undoes
 * what a fight left on the fighter.
 */
#include "fighters/PlayerControl.h"

#include "fighters/CharacterControl.h"
#include "fighters/FighterScene.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlainStore.h"
#include "progression/DataFunctions.h"
#include "progression/StoredKeys.h"
#include "progression/UpgradeStat.h"

namespace kf {
namespace {

// What one bought upgrade adds to each stat.
constexpr float kHealthPerUpgrade = 0.5f;
constexpr float kWeaponTechniquePerUpgrade = 0.2f;
constexpr float kPunchPowerPerUpgrade = 0.2f;
constexpr float kKickPowerPerUpgrade = 0.2f;
// The ultimate's power-up and attack run inside this grace time.
constexpr float kUltimateGrace = 2;

}  // namespace

// The stats ending in U are not read here: SetValues derives them from these base values, so it
// has to run after this.
void PlayerControl::ReadFields(const Fields& fields) {
  fields.Read("_name", _name);
  fields.Read("_portrait", _portrait);
  fields.Read("_id", _id);
  fields.Read("_unlocked", _unlocked);
  fields.Read("_price", _price);
  fields.Read("_healthUpPrice", _healthUpPrice);
  fields.Read("_weaponTecUpPrice", _weaponTecUpPrice);
  fields.Read("_punchUpgradePrice", _punchUpgradePrice);
  fields.Read("_kickUpgradePrice", _kickUpgradePrice);
  fields.Read("_health", _health);
  fields.Read("_punchPower", _punchPower);
  fields.Read("_kickPower", _kickPower);
  fields.Read("_weaponTecnique", _weaponTecnique);
  fields.Read("_eskivFreq", _eskivFreq);
  fields.Read("_controlComboSensivity", _controlComboSensivity);
  fields.Read("_buttonComboSensivity", _buttonComboSensivity);
}

bool PlayerControl::AwakeProc() {
  _characterControl = GetComponent<CharacterControl>();
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) {
    Log::Error("[PlayerControl] " + gameObject().name +
               ": no CharacterControl beside it — not set up");
    return false;
  }
  const bool ready = fighter->AwakeProc();
  // Set whether or not the fighter's own set-up succeeded; the caller learns of a failure only
  // from the returned value.
  _waitForInput = true;
  return ready;
}

// Starts from the base stats each time, so running it again after a purchase does not add the
// earlier upgrades twice. With _health 25 and four health upgrades, _healthU is 25 + 4 × 0.5 = 27.
void PlayerControl::SetValues() {
  auto count = [this](UpgradeStat stat) {
    return static_cast<float>(
        DataFunctions::GetUpgradeCount(StoredKeys::UpgradeCount(_id, InfoOf(stat).countField)));
  };
  _healthU = _health + count(UpgradeStat::Health) * kHealthPerUpgrade;
  _weaponTecniqueU =
      _weaponTecnique + count(UpgradeStat::WeaponTecnique) * kWeaponTechniquePerUpgrade;
  _punchPowerU = _punchPower + count(UpgradeStat::Punch) * kPunchPowerPerUpgrade;
  _kickPowerU = _kickPower + count(UpgradeStat::Kick) * kKickPowerPerUpgrade;
}

void PlayerControl::MakeInaktive(float seconds) {
  _inactive = true;
  // The newest call replaces the pending one, so a 2 s grace begun 1 s into another 2 s grace ends
  // at 3 s, not at 2 s.
  CancelInvoke(kCancelInactive);
  Invoke(kCancelInactive, seconds, [this] { CancelInactive(); });
}

void PlayerControl::CancelInactive() {
  CharacterControl* fighter = _characterControl.Get();
  // When the timer fires during death or the wait for the first input, the flag stays up and
  // nothing here schedules another try.
  if ((fighter && fighter->_state == AnimStates::DEATH) || _waitForInput) return;
  _inactive = false;
}

// Drops only the timer; _inactive keeps its value, so a running grace then lasts until something
// else ends it.
void PlayerControl::CancelInactiveInvoke() { CancelInvoke(kCancelInactive); }

void PlayerControl::WaitforInput() {
  // Controls call this on every press; without this return, a press would cut short a grace begun
  // later, such as the ultimate's.
  if (!_waitForInput) return;
  _waitForInput = false;
  _inactive = false;
}

// ---- the ultimate --------------------------------------------------------------

void PlayerControl::UltimateSkill() {
  CharacterControl* fighter = _characterControl.Get();
  // A press while the fighter is not idle returns before _powerUpCharacter is spent, so the
  // ultimate remains available.
  if (!fighter || !_powerUpCharacter || fighter->_state != AnimStates::IDLE) return;
  MakeInaktive(kUltimateGrace);
  _powerUpCharacter = false;
  _inactive = true;
  // The animator's power-up and ultimate states take it from here.
  fighter->SetAnimBool("PowerUpMirror", fighter->_direction == -1);
  fighter->SetAnimTrigger("PowerUp");
  TrackFirstUltimate();
}

void PlayerControl::TrackFirstUltimate() {
  PlainStore& plain = DataFunctions::Plain();
  // An absent entry reads as 0 and counts as not yet tracked.
  if (plain.GetInt(kTrackedFirstUltimate, 0) == 1) return;
  plain.SetInt(kTrackedFirstUltimate, 1);
  // The first-time step "first_ultimate" is reported here once the analytics
  // manager reports steps.
  Log::Info("[PlayerControl] first_ultimate tracked");
}

// ---- revive ----------------------------------------------------------------------

void PlayerControl::Reset() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  fighter->_currentHealth = fighter->_maximumHealth;
  for (std::string_view flag : {"StandUp", "KnockingDown", "JumpAttacking", "Death"})
    fighter->SetAnimBool(flag, false);
  // UltimateSkill accepts only an idle fighter, and CancelInactive refuses a dead one, so both
  // depend on this state being restored.
  fighter->_state = AnimStates::IDLE;
  fighter->ForgetTheFightCutShort();
  fighter->ResetTriggers();
  EndPowerUpEffects();
  fighter->SetUIHealth();
}

// A death during the power-up or the ultimate stops the sequence that would
// end them; without this the revived player would play on faster, dealing
// double and taking half.
void PlayerControl::EndPowerUpEffects() {
  // Dereferences the handle unchecked; Reset has already tested it.
  CharacterControl& fighter = *_characterControl.Get();
  _poweredUp = false;
  fighter._powerUpSpeedMultiplyer = 1;
  // Idle and walk return to the rates in their own animation records, which need not be 1.
  fighter.SetAnimFloat("IdleSpeed", fighter._idle._animationSpeed);
  fighter.SetAnimFloat("WalkSpeed", fighter._walk._animationSpeed);
  if (GameObject* left = fighter.powerUpEffectLeft.Get()) left->SetActive(false);
  if (GameObject* right = fighter.powerUpEffectRight.Get()) right->SetActive(false);
  if (FighterScene* scene = fighter._gamePlayManager.Get()) scene->PowerUpColor(false);
}

}  // namespace kf
