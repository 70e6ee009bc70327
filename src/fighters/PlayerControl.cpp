#include "fighters/PlayerControl.h"

#include "fighters/CharacterControl.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "progression/DataFunctions.h"
#include "progression/StoredKeys.h"
#include "progression/UpgradeStat.h"

namespace kf {
namespace {

// What one bought upgrade adds to each stat.
constexpr float kHealthPerUpgrade = 0.5f;
constexpr float kWeaponTecniquePerUpgrade = 0.2f;
constexpr float kPunchPowerPerUpgrade = 0.2f;
constexpr float kKickPowerPerUpgrade = 0.2f;

}  // namespace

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
    Log::Error("[PlayerControl] " + gameObject().name + ": no CharacterControl beside it — not set up");
    return false;
  }
  const bool ready = fighter->AwakeProc();
  _waitForInput = true;
  return ready;
}

void PlayerControl::SetValues() {
  auto count = [this](UpgradeStat stat) {
    return static_cast<float>(DataFunctions::GetIntData(StoredKeys::UpgradeCount(_id, InfoOf(stat).countField), 0));
  };
  _healthU = _health + count(UpgradeStat::Health) * kHealthPerUpgrade;
  _weaponTecniqueU = _weaponTecnique + count(UpgradeStat::WeaponTecnique) * kWeaponTecniquePerUpgrade;
  _punchPowerU = _punchPower + count(UpgradeStat::Punch) * kPunchPowerPerUpgrade;
  _kickPowerU = _kickPower + count(UpgradeStat::Kick) * kKickPowerPerUpgrade;
}

void PlayerControl::MakeInaktive(float seconds) {
  _inactive = true;
  CancelInvoke(kCancelInactive);
  Invoke(kCancelInactive, seconds, [this] { CancelInactive(); });
}

void PlayerControl::CancelInactive() {
  CharacterControl* fighter = _characterControl.Get();
  if ((fighter && fighter->_state == AnimStates::DEATH) || _waitForInput) return;
  _inactive = false;
}

void PlayerControl::CancelInactiveInvoke() { CancelInvoke(kCancelInactive); }

void PlayerControl::WaitforInput() {
  if (!_waitForInput) return;
  _waitForInput = false;
  _inactive = false;
}

}  // namespace kf
