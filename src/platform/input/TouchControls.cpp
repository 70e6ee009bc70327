/*
 * Turns a finger's offset from the stick's middle into a knob position and a push. Touch starts
 * the hold, Drag updates it and is ignored without one, and Release undoes both the push and any
 * shift of the stick.
 */
#include "platform/input/TouchControls.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widgets.h"

namespace kf {

vec2 TouchStick::Touch(vec2 fromMiddle) {
  held_ = true;
  if (!floating) {
    Drag(fromMiddle);
    return vec2(0.0f);
  }
  if (auto* rect = gameObject().GetComponent<RectTransform>()) {
    rect->anchoredPosition += fromMiddle;
    // Summed up so that Release can take back the whole shift, even after several touches.
    moved_ += fromMiddle;
  }
  Drag(vec2(0.0f));
  return fromMiddle;
}

void TouchStick::Drag(vec2 fromMiddle) {
  if (!held_) return;
  const float length = glm::length(fromMiddle);
  vec2 offset = fromMiddle;
  // Shortens the offset but keeps its direction: with a range of 100, (300, 400) becomes (60, 80),
  // a push of (0.6, 0.8).
  if (range > 0 && length > range) offset *= range / length;
  PlaceKnob(offset);
  const float push = range > 0 ? glm::length(offset) / range : 0;
  value_ = push <= deadZone ? vec2(0.0f) : offset / range;
}

void TouchStick::Release() {
  held_ = false;
  value_ = vec2(0.0f);
  PlaceKnob(vec2(0.0f));
  if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->anchoredPosition -= moved_;
  moved_ = vec2(0.0f);
}

void TouchStick::PlaceKnob(vec2 offset) {
  Transform* child = transform().Find(knob);
  if (auto* rect = child ? child->gameObject().GetComponent<RectTransform>() : nullptr)
    rect->anchoredPosition = offset;
}

}  // namespace kf
