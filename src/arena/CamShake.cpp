/*
 * Plays a shake as a sequence that moves the object's local position each frame. DoShake checks
 * the duration, picks a sign per axis and starts Shaking, which runs until its progress reaches 1.
 */
#include "arena/CamShake.h"

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

AnimationCurve CamShake::DefaultCurve() {
  return AnimationCurve(
      {{0.0f, 0.0f}, {0.15f, 1.0f}, {0.35f, -0.8f}, {0.55f, 0.5f}, {0.75f, -0.25f}, {1.0f, 0.0f}},
      CurveInterpolation::Smooth);
}

void CamShake::DoShake(float scale) {
  // Written this way round to catch NaN too. A negative time would make progress run backwards and
  // the shake never end.
  if (!(time > 0)) {
    Log::Error("[CamShake] time must be above 0, not " + ShortestText(time) + " — no shake");
    return;
  }
  Random& random = world().random();
  const vec3 signs(random.CoinFlip() ? 1.0f : -1.0f, random.CoinFlip() ? 1.0f : -1.0f,
                   random.CoinFlip() ? 1.0f : -1.0f);
  StartSequence(Shaking(scale * multiplier, signs));
}

Sequence CamShake::Shaking(float amplitude, vec3 signs) {
  const vec3 directions = randomize ? signs : vec3(1.0f);
  float progress = 0;
  while (progress < 1) {
    transform().SetLocalPosition(vec3(camShakeX.Evaluate(progress), camShakeY.Evaluate(progress),
                                      camShakeZ.Evaluate(progress)) *
                                 amplitude * directions);
    // With a time of 0.5, a frame of 0.02 seconds adds 0.04, so the shake takes 25 frames.
    progress += world().time().deltaTime / time;
    co_await NextFrame();
  }
  // Returns to rest exactly, even if the curves do not end at 0.
  transform().SetLocalPosition(vec3(0.0f));
}

void CamShake::ReadFields(const Fields& fields) {
  ReadCurve(fields, "camShakeY", camShakeY);
  ReadCurve(fields, "camShakeX", camShakeX);
  ReadCurve(fields, "camShakeZ", camShakeZ);
  fields.Read("multiplier", multiplier);
  fields.Read("randomize", randomize);
  fields.Read("time", time);
}

}  // namespace kf
