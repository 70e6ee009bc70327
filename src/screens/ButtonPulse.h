#pragma once
// Makes a button (or the hint pointer's hand) swell and shrink smoothly while
// switched on, on real time, so it keeps going while the game is paused or
// slowed. It pulses around the scale the object had when it first pulsed and
// returns to that scale when switched off.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace kf {

class ButtonPulse : public Component {
 public:
  using Component::Component;
  // Made switched off: it waits for its first switch on without touching the object.
  enum class Off { Waiting };
  ButtonPulse(GameObject& owner, Off);

  static constexpr float MaxScale = 1.08f;
  static constexpr float CycleDuration = 0.6f;

  vec3 _baseScale{1.0f};
  bool _baseScaleCached = false;
  SequenceId _pulseRoutine = 0;

  // Switches the pulse of `target` on or off; the first switch on adds the
  // pulse to the object. Switching off an object that never pulsed adds nothing.
  static void SetPulse(GameObject* target, bool active);
  // Adds the pulse switched off at set-up, so that the first switch on in the
  // middle of a fight makes nothing; it still pulses around the scale the
  // object has when it first pulses.
  static void Prepare(GameObject* target);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence Pulse();
};

}  // namespace kf
