#pragma once
// A component on the animated object that wants the clip events of its
// animator implements this; every live one on the object receives each event.
#include "platform/anim/AnimationClip.h"

namespace kf {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace kf
