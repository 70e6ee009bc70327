#include "arena/CamSlowMotionDelay.h"

#include "arena/SlowMotion.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
  if (running_) StopSequence(running_);
  running_ = StartSequence(HitStop(duration));
}

Sequence CamSlowMotionDelay::HitStop(float duration) {
  appliedScale_ = slowMotionTimeScale;
  world().time().timeScale = appliedScale_;
  co_await WaitRealtime(duration);
  RestoreTimeScale();
  running_ = 0;
}

// Back to the scale that should hold now: a hint's slow motion still running
// keeps its own, so it can end cleanly later; otherwise 1.
void CamSlowMotionDelay::RestoreTimeScale() {
  Time& time = world().time();
  if (time.timeScale == appliedScale_)
    time.timeScale = SlowMotion::Active() ? SlowMotion::AppliedScale() : 1;
}

void CamSlowMotionDelay::ReadFields(const Fields& fields) {
  fields.Read("slowMotionTimeScale", slowMotionTimeScale);
}

void CamSlowMotionDelay::OnDestroy() {
  if (running_) RestoreTimeScale();
}

}  // namespace kf
