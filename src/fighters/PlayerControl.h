#pragma once
// What makes a fighter the player's: name, portrait, id, price, base stats and
// upgrade prices; the upgraded stats from the stored upgrade counts; the grace
// time during which the player cannot be hit. The touch-control input step
// (UpdateProc) arrives with player control.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class CharacterControl;
class Fields;

class PlayerControl : public Component {
 public:
  using Component::Component;

  std::string _name;
  std::string _portrait;  // sprite name
  int _id = 0;
  bool _unlocked = false;
  int _price = 0;
  int _healthUpPrice = 20;
  int _weaponTecUpPrice = 15;
  int _punchUpgradePrice = 30;
  int _kickUpgradePrice = 35;
  float _health = 25;
  float _punchPower = 5;
  float _kickPower = 5;
  float _weaponTecnique = 1;
  int _eskivFreq = 30;
  float _healthU = 0;
  float _weaponTecniqueU = 0;
  float _punchPowerU = 0;
  float _kickPowerU = 0;
  bool _inactive = false;
  bool _waitForInput = false;
  bool _powerUpCharacter = false;
  bool _poweredUp = false;
  Handle<CharacterControl> _characterControl;
  vec3 _axis{0.0f};
  std::string _controlcombo;
  std::string _buttoncombo;
  float _controlComboSensivity = 0.095f;
  float _buttonComboSensivity = 0.2f;

  void ReadFields(const Fields& fields);

  // Set-up, run by the level: the fighter's own set-up (which runs SetValues),
  // then the player waits for the first input.
  bool AwakeProc();
  // The upgraded stats from this fighter's stored upgrade counts.
  void SetValues();
  // The per-frame input step, run by the fighter's frame.
  void UpdateProc() {}

  void MakeInaktive(float seconds);
  void CancelInactive();
  void CancelInactiveInvoke();
  void WaitforInput();

  static constexpr std::string_view kCancelInactive = "CancelInactive";
};

}  // namespace kf
