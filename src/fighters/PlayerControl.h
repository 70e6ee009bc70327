#pragma once
// What makes a fighter the player's: name, portrait, id, price, base stats and
// upgrade prices; the upgraded stats from the stored upgrade counts; the grace
// time during which the player cannot be hit; and, each frame, the touch
// controls turned into the fighter's walking, turning, guard, blows, grabs,
// jumps and ultimate.
//
// The implementation is split by idea: PlayerControl.cpp (data, set-up, grace
// time, the ultimate, the revive), PlayerInput.cpp (the frame: reading the
// controls, walking and turning) and PlayerGestures.cpp (what a short stick
// gesture before a button makes of the blow).
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class CharacterControl;
class Fields;
class Input;

// What a direction sequence younger than its lifetime makes of a blow or a grab.
enum class StickGesture {
  None,    // a plain blow (or a button combo)
  Flying,  // a tap toward the facing
  Rear,    // a tap away from the facing: the fighter turns round with the blow
  Power,   // down then forward: a power punch
};

// The gesture the direction sequence `directions` ("4" up, "2" down, "1" left,
// "3" right) names for a fighter facing `direction` (+1 or -1). Only sequences
// of one or two directions name one.
StickGesture GestureOf(std::string_view directions, int direction);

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
  // The per-frame input step, run by the fighter's frame: nothing while the
  // fighter powers up, else Combat, then Movemet unless a rear attack is on.
  void UpdateProc();
  // Directions, guard, blows, grab, jump and ultimate from this frame's controls.
  void Combat();
  // Turning and walking from the stick.
  void Movemet();

  void MakeInaktive(float seconds);
  void CancelInactive();
  void CancelInactiveInvoke();
  // Ends the wait for the first input, and the grace time with it.
  void WaitforInput();

  // The direction / button sequence has lived out its time.
  void ControlCombo() { _controlcombo.clear(); }
  void ButtonCombo() { _buttoncombo.clear(); }

  // The rage meter's ultimate button (and the ultimate key): with a full meter
  // and the fighter idle, the power-up and then the ultimate attack start.
  void UltimateSkill();
  // The first ultimate of this install is reported once.
  void TrackFirstUltimate();

  // Revive: full health, idle, and whatever the power-up left on the fighter
  // undone (a death during the power-up stops the sequence that ends it).
  void Reset();

  static constexpr std::string_view kCancelInactive = "CancelInactive";
  static constexpr std::string_view kControlCombo = "ControlCombo";
  static constexpr std::string_view kButtonCombo = "ButtonCombo";
  static constexpr std::string_view kTrackedFirstUltimate = "tracked_first_ultimate";

 private:
  enum class Button { Punch, Kick };
  Input* InputLayer();
  void ReadDirections(Input& input);
  void PressButton(Button button);
  bool GestureBlow(Button button, StickGesture gesture);
  void PressGrab();
  void EndPowerUpEffects();
  void DropExpiredSequences();

  // When the last direction and the last button came, on game time.
  double lastDirectionAt_ = 0;
  double lastButtonAt_ = 0;

  Handle<Input> input_;
  bool inputMissingReported_ = false;
};

}  // namespace kf
