/*
 * Turns a press, drag and release into taps, held keys and stick axes. Down keeps handles to what
 * was pressed, Move feeds the drag to the stick, and Up compares the release with the press. LetGo
 * undoes whatever is held; Down calls it first, so a press whose release was missed leaves no key
 * down.
 */
#include "desktop/MouseFinger.h"

#include "desktop/DeviceInput.h"
#include "platform/input/InputAxes.h"

namespace kf {

void MouseFinger::Down(const ScreenTarget& under, vec2 point) {
  LetGo();
  if (under.button) button_ = under.button;
  if (under.touchButton) {
    touchButton_ = under.touchButton;
    devices_.Press(under.touchButton->key);
  }
  if (under.stick) {
    stick_ = under.stick;
    onStick_ = true;
    stickMiddle_ = under.rect.min + under.rect.size * 0.5f;
    // What Touch returns shifts the middle, so later drags are measured from the moved point.
    stickMiddle_ += under.stick->Touch(point - stickMiddle_);
    FeedStick();
  }
}

void MouseFinger::Move(vec2 point) {
  TouchStick* stick = stick_.Get();
  if (!stick) return;
  stick->Drag(point - stickMiddle_);
  FeedStick();
}

Button* MouseFinger::Up(const ScreenTarget& under) {
  // Decided before LetGo, which resets button_.
  Button* tapped = under.button && button_.Is(under.button) ? under.button : nullptr;
  LetGo();
  return tapped;
}

void MouseFinger::LetGo() {
  if (TouchButton* held = touchButton_.Get()) devices_.Release(held->key);
  if (TouchStick* stick = stick_.Get()) stick->Release();
  // Even a stick that went with its scene leaves the walk at rest.
  if (onStick_) devices_.SetStick(AxisIndex(kLeftRightAxis), 0);
  if (onStick_) devices_.SetStick(AxisIndex(kUpDownAxis), 0);
  onStick_ = false;
  button_.Reset();
  touchButton_.Reset();
  stick_.Reset();
}

// Up on the screen is up the street's depth axis, right is along it.
void MouseFinger::FeedStick() {
  const TouchStick* stick = stick_.Get();
  const vec2 push = stick ? stick->value() : vec2(0.0f);
  devices_.SetStick(AxisIndex(kLeftRightAxis), push.x);
  devices_.SetStick(AxisIndex(kUpDownAxis), push.y);
}

}  // namespace kf
