/*
 * Moves the camera rig once per frame, after the target has moved, towards the target plus the
 * framing and a short-lived push. The `T` fields hold the framing in use and are what LateUpdate
 * reads; the plain fields are the authored default and take effect only through Reset. Without a
 * target the rig stays where it is.
 */
#include "arena/CamFollow.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

constexpr float kMinDt = -2, kMaxDt = 4;
constexpr float kMinDh = -1, kMaxDh = 2;
constexpr vec3 kStartPosition{0.0f, 8.0f, 0.0f};

// One frame of easing from `from` towards `to` at `rate` per second.
float Ease(float from, float to, float rate, float deltaTime) {
  return from + (to - from) * std::clamp(rate * deltaTime, 0.0f, 1.0f);
}

}  // namespace

void CamFollow::SetLimits(float minLeft, float maxRight) {
  _minLeft = minLeft;
  _maxRight = maxRight;
}

// Jumps to the framed spot at once, without easing or the z limits; the next LateUpdate with a
// target applies both.
void CamFollow::SetPosition(vec3 position) {
  transform().SetPosition(
      {position.x + _distanceToTargetT, position.y + _heightOffsetT, position.z});
}

void CamFollow::Reset() {
  SetFraming({_distanceToTarget, _heightOffset});
  _dt = 0;
  _dh = 0;
}

void CamFollow::SetFraming(CameraFraming framing) {
  _distanceToTargetT = framing.distance;
  _heightOffsetT = framing.height;
}

void CamFollow::TemproraryEffect(float mltpy) {
  // Depth moves twice as far as height. From rest, a push of 1 gives -2 and -1, already the near
  // limits; two of -1 give 4 and 2, the far ones.
  _dt = std::clamp(_dt - 2 * mltpy, kMinDt, kMaxDt);
  _dh = std::clamp(_dh - mltpy, kMinDh, kMaxDh);
  // Restarts the hold, so an earlier push's reset cannot cut this one short.
  CancelInvoke(kResetTemprorary);
  Invoke(kResetTemprorary, kTemporaryHold, [this] { ResetTemprorary(); });
}

void CamFollow::ResetTemprorary() {
  _dt = 0;
  _dh = 0;
}

void CamFollow::ReadFields(const Fields& fields) {
  fields.Read("_distanceToTarget", _distanceToTarget);
  fields.Read("_distanceToTargetB", _distanceToTargetB);
  fields.Read("_heightOffset", _heightOffset);
  fields.Read("_heightOffsetB", _heightOffsetB);
  fields.Read("_viewAngle", _viewAngle);
  fields.Read("_damp", _damp);
  if (fields.Has("_target"))
    if (GameObject* target = fields.ObjectAt("_target")) _target = target;
}

void CamFollow::Awake() {
  Reset();
  transform().SetPosition(kStartPosition);
}

void CamFollow::LateUpdate() {
  GameObject* target = _target.Get();
  if (!target) return;
  const float deltaTime = world().time().deltaTime;
  const vec3 at = transform().position();
  const vec3 goal = target->transform().position();
  vec3 next;
  // At a damp of 3 and 60 frames a second, each frame closes 5% of the gap.
  next.x = Ease(at.x, goal.x + _distanceToTargetT + _dt, _damp.x, deltaTime);
  next.y = Ease(at.y, goal.y + _heightOffsetT + _dh, _damp.y, deltaTime);
  // The left limit wins should the two ever cross.
  next.z = std::max(std::min(Ease(at.z, goal.z, _damp.z, deltaTime), _maxRight), _minLeft);
  transform().SetPosition(next);
  transform().SetLocalEulerAngles(_viewAngle);
}

}  // namespace kf
