#pragma once
// The mouse as one finger on the screens. A press and release on the same
// button is a tap on it; on a touch button the key is held from the press to
// the release; on the stick the knob follows the drag and the push feeds the
// stick's two axes until the button comes up.
#include "desktop/ScreenView.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/Object.h"

namespace kf {

class DeviceInput;

class MouseFinger {
 public:
  explicit MouseFinger(DeviceInput& devices) : devices_(devices) {}

  void Down(const ScreenTarget& under, vec2 point);
  void Move(vec2 point);
  // The button both the press and the release were on, to be clicked; else null.
  Button* Up(const ScreenTarget& under);
  // The window lost the focus: the stick goes home (the keys are let go by the devices).
  void LetGo();

  Handle<Button> pressedButton() const { return button_; }
  Handle<TouchButton> heldButton() const { return touchButton_; }

 private:
  void FeedStick();

  DeviceInput& devices_;
  Handle<Button> button_;
  Handle<TouchButton> touchButton_;
  Handle<TouchStick> stick_;
  vec2 stickMiddle_{0.0f};  // canvas point the drag is measured from
  bool onStick_ = false;
};

}  // namespace kf
