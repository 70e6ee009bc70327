#include "desktop/TextPopLook.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"

namespace kf {
namespace {

// The pop starts at a little over half its size, overshoots half-way through
// and settles back to its own size.
constexpr float kStartScale = 0.55f;
constexpr float kPeakScale = 1.2f;

float Mix(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

PopLook PopLookAt(const AnimatorStateInfo& state) {
  const float t = std::max(state.normalizedTime, 0.0f);
  if (state.IsName("Pop")) {
    const float rise = std::min(t / 0.5f, 1.0f);
    const float settle = std::clamp((t - 0.5f) / 0.5f, 0.0f, 1.0f);
    return {t < 0.5f ? Mix(kStartScale, kPeakScale, rise) : Mix(kPeakScale, 1.0f, settle), 1};
  }
  // Back at rest: the seconds since the pop ended, as the state's time counts them.
  const float seconds = t * state.length;
  const float fade = std::clamp((seconds - kPopHoldSeconds) / kPopFadeSeconds, 0.0f, 1.0f);
  return {1, 1 - fade};
}

PopLook PopLookOf(const Animator* animator) {
  if (!animator || !animator->enabled() || !animator->controller() ||
      animator->controller()->path != kTextPopController)
    return {};
  return PopLookAt(animator->GetCurrentStateInfo(0));
}

}  // namespace kf
