#pragma once
// The on-screen controls of the touch-control input layer, placed in a
// screen's layout as content: buttons that hold one of the controls' keys
// while a finger is on them, and a stick whose knob follows the finger and
// whose push is the two named axes. Whatever stands for the fingers (the
// phone's touches, the desktop's mouse) finds them on the screen and works
// them; the game reads only the keys and axes they give.
#include <string>

#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"

namespace kf {

class TouchButton : public Component {
 public:
  using Component::Component;
  KeyCode key = KeyCode::Z;
};

class TouchStick : public Component {
 public:
  using Component::Component;
  // Canvas pixels from the middle at which the stick is pushed all the way.
  float range = 100;
  // A push shorter than this share of the range is rest, as a thumb that
  // merely lies on the stick.
  float deadZone = 0.1f;
  // A floating stick comes to where the finger lands in its touch area (a
  // rectangle of this size around its own place) and goes home when let go.
  bool floating = false;
  vec2 touchArea{0.0f};
  // The child that follows the finger; it rests in the stick's middle.
  std::string knob = "Knob";

  // A finger lands `fromMiddle` canvas pixels from the stick's middle; a
  // floating stick moves under it. Returns how far the middle moved, so that
  // drags are measured from where it now stands.
  vec2 Touch(vec2 fromMiddle);
  // The finger moved: `fromMiddle` from the middle the touch started on.
  void Drag(vec2 fromMiddle);
  void Release();
  // -1 … 1 on each screen direction: x to the right, y up.
  vec2 value() const { return value_; }
  bool held() const { return held_; }

 private:
  void PlaceKnob(vec2 offset);
  vec2 value_{0.0f};
  vec2 moved_{0.0f};  // how far a floating stick stands from home
  bool held_ = false;
};

}  // namespace kf
