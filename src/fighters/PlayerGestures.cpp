// What the player's buttons do after a short stick gesture: a tap toward the
// facing makes a flying attack, a tap away from it a rear attack, down then
// forward a power punch. A gesture counts only while its direction sequence
// lives (it is cleared shortly after its last direction); button presses that
// follow each other quickly build up the sequence that names a button combo.
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "platform/scene/World.h"

namespace kf {

StickGesture GestureOf(std::string_view directions, int direction) {
  if (directions.empty() || directions.size() > 2) return StickGesture::None;
  const bool facingForward = direction == 1;
  if (directions == "1") return facingForward ? StickGesture::Rear : StickGesture::Flying;
  if (directions == "3") return facingForward ? StickGesture::Flying : StickGesture::Rear;
  if ((directions == "21" && !facingForward) || (directions == "23" && facingForward))
    return StickGesture::Power;
  return StickGesture::None;
}

void PlayerControl::PressButton(Button button) {
  CharacterControl& fighter = *_characterControl.Get();
  WaitforInput();
  _buttoncombo.push_back(button == Button::Punch ? '1' : '2');
  lastButtonAt_ = world().time().time;
  CancelInvoke(kButtonCombo);
  Invoke(kButtonCombo, _buttonComboSensivity, [this] { ButtonCombo(); });
  if (GestureBlow(button, GestureOf(_controlcombo, fighter._direction))) return;
  if (fighter.CheckCombo(_buttoncombo)) return;
  if (button == Button::Punch)
    fighter.PunchCombo();
  else
    fighter.KickCombo();
}

// True when the gesture made the blow.
bool PlayerControl::GestureBlow(Button button, StickGesture gesture) {
  CharacterControl& fighter = *_characterControl.Get();
  const bool punch = button == Button::Punch;
  switch (gesture) {
    case StickGesture::Rear:
      // The fighter turns round with the blow; the model follows at the
      // blow's attack lock.
      fighter._backAttack = true;
      if (punch)
        fighter.BackPunchCombo();
      else
        fighter.BackKickCombo();
      fighter._direction = -fighter._direction;
      return true;
    case StickGesture::Flying:
      if (punch)
        fighter.FlyingPunchCombo();
      else
        fighter.FlyingKickCombo();
      return true;
    case StickGesture::Power:
      if (!punch) return false;  // there is no power kick
      fighter.PowerPunchCombo();
      return true;
    case StickGesture::None:
      return false;
  }
  return false;
}

void PlayerControl::PressGrab() {
  WaitforInput();
  _characterControl->GrabCombo(GestureOf(_controlcombo, _characterControl->_direction) ==
                               StickGesture::Flying);
}

}  // namespace kf
