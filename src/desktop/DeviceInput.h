#pragma once
// The desktop's devices as one source of the touch-control input layer: the
// keyboard's and the gamepad's buttons press the controls' keys, their
// direction keys and sticks move the on-screen stick. Presses arrive between
// frames and are read by the next frame; a press and release before it reads
// as a tap (pressed and released, not held), as a quick touch does. A stick
// pushed past half way also presses that direction's arrow key, so that a
// flick of the stick before a button is the same gesture as on the keyboard.
#include <array>

#include "platform/input/InputSource.h"

namespace kf {

class DeviceInput : public InputSource {
 public:
  void Press(KeyCode key);
  void Release(KeyCode key);
  // A gamepad stick or the mouse on the on-screen stick: -1 … 1 on a named axis.
  void SetStick(int axis, float value);
  static constexpr float kDirectionPush = 0.5f;
  // Everything let go (the window lost focus).
  void ReleaseAll();
  void Sample(const FrameSpan& span, InputFrame& out) override;

 private:
  float DirectionKeys(int axis) const;
  void HoldByStick(KeyCode key, bool hold);
  std::array<int, kKeyCount> holders_{};  // devices holding each key
  std::array<bool, kKeyCount> pressed_{};
  std::array<bool, kKeyCount> released_{};
  std::array<bool, kKeyCount> heldByStick_{};  // direction keys a stick holds
  std::array<float, kAxisCount> sticks_{};
};

}  // namespace kf
