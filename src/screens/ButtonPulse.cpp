/*
 * Runs an object's swelling as a sequence tied to the component's enabled state: enabling starts
 * it, disabling stops it and puts the base scale back. SetPulse and Prepare look for an existing
 * pulse before adding one, so repeated calls reuse it.
 */
#include "screens/ButtonPulse.h"

#include "platform/core/Log.h"
#include "platform/core/Phase.h"
#include "platform/scene/World.h"

namespace kf {

void ButtonPulse::SetPulse(GameObject* target, bool active) {
  if (!target) {
    Log::Error("[ButtonPulse] SetPulse: target is null");
    return;
  }
  ButtonPulse* pulse = target->GetComponent<ButtonPulse>();
  if (!pulse) {
    if (!active) return;
    pulse = &target->AddComponent<ButtonPulse>();
  }
  pulse->SetEnabled(active);
}

ButtonPulse::ButtonPulse(GameObject& owner, Off) : Component(owner) { SetEnabled(false); }

void ButtonPulse::Prepare(GameObject* target) {
  if (target && !target->GetComponent<ButtonPulse>())
    target->AddComponent<ButtonPulse>(Off::Waiting);
}

void ButtonPulse::OnEnable() {
  if (!_baseScaleCached) {
    _baseScale = transform().localScale();
    _baseScaleCached = true;
  }
  // Two sequences must not write the scale at the same time.
  if (_pulseRoutine) StopSequence(_pulseRoutine);
  _pulseRoutine = StartSequence(Pulse());
}

void ButtonPulse::OnDisable() {
  if (_pulseRoutine) StopSequence(_pulseRoutine);
  _pulseRoutine = 0;
  transform().SetLocalScale(_baseScale);
}

Sequence ButtonPulse::Pulse() {
  constexpr float kHalfCycle = CycleDuration / 2;
  float elapsed = 0;
  while (true) {
    // PingPong rises and falls once per 0.6 s cycle: 0.5 at 0.15 s, 1 at 0.3 s, 0 at 0.6 s.
    const float swell = SmoothEnds(PingPong(elapsed / kHalfCycle, 1));
    transform().SetLocalScale(_baseScale * (1 + (MaxScale - 1) * swell));
    co_await NextFrame();
    elapsed += world().time().unscaledDeltaTime;
  }
}

}  // namespace kf
