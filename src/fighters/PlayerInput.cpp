// The player's frame: the touch controls read once, turned into the fighter's
// guard, blows, grab, jump and ultimate, then into turning and walking.
#include <array>
#include <cmath>

#include "fighters/CharacterControl.h"
#include "fighters/FighterScene.h"
#include "fighters/PlayerControl.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// The stick turns the fighter only past this much along the street; below it
// the along-street axis counts as at rest.
constexpr float kTurnThreshold = 0.2f;

struct DirectionKey {
  KeyCode key;
  char digit;
};
// Read in this order, so that two directions in one frame append alike each time.
constexpr std::array<DirectionKey, 4> kDirectionKeys = {{
    {KeyCode::UpArrow, '4'},
    {KeyCode::DownArrow, '2'},
    {KeyCode::LeftArrow, '1'},
    {KeyCode::RightArrow, '3'},
}};

}  // namespace

Input* PlayerControl::InputLayer() {
  if (Input* input = input_.Get()) return input;
  input_ = world().FindObjectOfType<Input>();
  // A world without controls (a headless fight driven by code) is no fault:
  // nobody is at the controls, and the fighter is left to whoever drives it.
  if (!input_ && !inputMissingReported_) {
    inputMissingReported_ = true;
    Log::Info("[PlayerControl] " + gameObject().name +
              ": no input layer in the scene — nobody at the controls");
  }
  return input_.Get();
}

void PlayerControl::UpdateProc() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter || fighter->_state == AnimStates::POWERINGUP || !InputLayer()) return;
  Combat();
  if (!fighter->_backAttack) Movemet();
}

void PlayerControl::Combat() {
  Input* input = InputLayer();
  CharacterControl* fighter = _characterControl.Get();
  if (!input || !fighter) return;
  _axis = vec3(input->GetAxis(kUpDownAxis), 0, input->GetAxis(kLeftRightAxis));
  DropExpiredSequences();
  ReadDirections(*input);
  // Only the first button that applies counts this frame: a held guard hides
  // every other button.
  if (input->GetKey(KeyCode::V)) {
    WaitforInput();
    fighter->Defence(true);
  } else if (input->GetKeyUp(KeyCode::V)) {
    WaitforInput();
    fighter->Defence(false);
  } else if (input->GetKeyDown(KeyCode::Z)) {
    PressButton(Button::Punch);
  } else if (input->GetKeyDown(KeyCode::X)) {
    PressButton(Button::Kick);
  } else if (input->GetKeyDown(KeyCode::C)) {
    PressGrab();
  } else if (input->GetKeyDown(KeyCode::Space)) {
    WaitforInput();
    fighter->Jump();
  } else if (input->GetKeyDown(KeyCode::Q)) {
    // The key presses the rage meter's button, so a keyboard gets no free
    // ultimate; it does not end the wait for the first input. A street
    // without the meter asks the fighter directly.
    FighterScene* scene = fighter->_gamePlayManager.Get();
    if (!scene || !scene->PressUltimateButton()) UltimateSkill();
  }
}

// The delayed calls that clear the sequences run after this frame's reading;
// a sequence whose time is up by this frame's time is gone already, so that a
// punch 0.1 s after a direction is a plain punch at any frame rate.
void PlayerControl::DropExpiredSequences() {
  const double now = world().time().time + kInputTimeTolerance;
  if (!_controlcombo.empty() && now - lastDirectionAt_ >= _controlComboSensivity) ControlCombo();
  if (!_buttoncombo.empty() && now - lastButtonAt_ >= _buttonComboSensivity) ButtonCombo();
}

void PlayerControl::ReadDirections(Input& input) {
  for (const DirectionKey& direction : kDirectionKeys) {
    if (!input.GetKeyDown(direction.key)) continue;
    WaitforInput();
    _controlcombo.push_back(direction.digit);
    lastDirectionAt_ = world().time().time;
    CancelInvoke(kControlCombo);
    Invoke(kControlCombo, _controlComboSensivity, [this] { ControlCombo(); });
  }
}

void PlayerControl::Movemet() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  if (!fighter->CantRotate()) {
    if (_axis.z > kTurnThreshold)
      fighter->_direction = 1;
    else if (_axis.z < -kTurnThreshold)
      fighter->_direction = -1;
  }
  if (std::abs(_axis.z) <= kTurnThreshold) _axis.z = 0;
  fighter->LookatDirection();
  fighter->WalkAnimation(std::abs(_axis.z) + std::abs(_axis.x));
  fighter->Movement(_axis);
}

}  // namespace kf
