/*
 * Counts the holders of each key and keeps press and release edges until Sample hands them to a
 * frame and clears them. Sticks feed the same counts through HoldByStick, so a key held by
 * keyboard and stick together is released only when both let go.
 */
#include "desktop/DeviceInput.h"

#include <algorithm>
#include <cmath>

namespace kf {

void DeviceInput::Press(KeyCode key) {
  const int index = KeyIndex(key);
  if (index < 0) return;
  // Only the first holder makes an edge: a second one takes the count from 1 to 2 silently.
  if (holders_[index]++ == 0) pressed_[index] = true;
}

void DeviceInput::Release(KeyCode key) {
  const int index = KeyIndex(key);
  if (index < 0 || holders_[index] == 0) return;
  if (--holders_[index] == 0) released_[index] = true;
}

void DeviceInput::SetStick(int axis, float value) {
  if (axis < 0 || axis >= kAxisCount) return;
  sticks_[axis] = std::clamp(value, -1.0f, 1.0f);
  const bool upDown = axis == AxisIndex(kUpDownAxis);
  HoldByStick(upDown ? KeyCode::UpArrow : KeyCode::RightArrow, sticks_[axis] > kDirectionPush);
  HoldByStick(upDown ? KeyCode::DownArrow : KeyCode::LeftArrow, sticks_[axis] < -kDirectionPush);
}

void DeviceInput::HoldByStick(KeyCode key, bool hold) {
  bool& held = heldByStick_[KeyIndex(key)];
  // SetStick repeats while a stick moves; without this check 0.6 then 0.7 would count as two
  // holders.
  if (held == hold) return;
  held = hold;
  if (hold)
    Press(key);
  else
    Release(key);
}

void DeviceInput::ReleaseAll() {
  for (int i = 0; i < kKeyCount; ++i) {
    if (holders_[i] > 0) released_[i] = true;
    holders_[i] = 0;
  }
  heldByStick_.fill(false);
  sticks_.fill(0);
}

// The arrow keys push the stick fully, as a thumb at the stick's edge would;
// those a stick holds leave the stick's own push.
float DeviceInput::DirectionKeys(int axis) const {
  const auto held = [this](KeyCode key) {
    const int index = KeyIndex(key);
    return holders_[index] - int(heldByStick_[index]) > 0 ? 1.0f : 0.0f;
  };
  if (axis == AxisIndex(kUpDownAxis)) return held(KeyCode::UpArrow) - held(KeyCode::DownArrow);
  return held(KeyCode::RightArrow) - held(KeyCode::LeftArrow);
}

void DeviceInput::Sample(const FrameSpan&, InputFrame& out) {
  for (int i = 0; i < kKeyCount; ++i) {
    out.keys[i] = {holders_[i] > 0, pressed_[i], released_[i]};
    pressed_[i] = released_[i] = false;
  }
  for (int axis = 0; axis < kAxisCount; ++axis) {
    const float keys = DirectionKeys(axis);
    // A stick at 0.6 does not count its own arrow hold, so 0.6 goes out; an arrow key held the
    // same way gives 1.
    out.axes[axis] = std::abs(keys) >= std::abs(sticks_[axis]) ? keys : sticks_[axis];
  }
}

}  // namespace kf
