#pragma once
// The camera rig: it eases after the player's fighter along the street, keeps
// its framing (distance in depth and height above the target), takes short
// pushes and pulls, and never scrolls past the level's start or the current
// wave's end.
#include <limits>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kf {

class Fields;

struct CameraFraming {
  float distance;
  float height;
};

class CamFollow : public Component {
 public:
  using Component::Component;

  static constexpr CameraFraming kPowerUpFraming{14, 3};
  static constexpr CameraFraming kCloseFraming{8, 2};
  static constexpr std::string_view kResetTemprorary = "ResetTemprorary";
  static constexpr float kTemporaryHold = 0.5f;  // game seconds after the last push or pull

  Handle<GameObject> _target;  // the followed fighter's root
  float _distanceToTarget = 13;
  float _distanceToTargetT = 13;
  float _distanceToTargetB = 11;
  float _heightOffset = 3;
  float _heightOffsetT = 3;
  float _heightOffsetB = 2.5f;
  vec3 _viewAngle{6.3f, -90.0f, 0.0f};
  float _dt = 0;
  float _dh = 0;
  vec3 _damp{3.0f, 2.0f, 3.0f};
  // z limits of the rig, set by the level: its start point and the current wave's end.
  float _minLeft = std::numeric_limits<float>::lowest();
  float _maxRight = std::numeric_limits<float>::max();

  void SetTarget(GameObject* target) { _target = target; }
  void SetLimits(float minLeft, float maxRight);

  void SetPosition(vec3 position);
  void Reset();
  void BossEffect() { SetFraming({_distanceToTargetB, _heightOffsetB}); }
  void PowerUpEffect() { SetFraming(kPowerUpFraming); }
  void CloserEffect() { SetFraming(kCloseFraming); }
  void SetFraming(CameraFraming framing);
  // A positive push moves the camera in and down, a negative one out and up;
  // pushes add up within limits until half a second passes without one.
  void TemproraryEffect(float mltpy);
  void ResetTemprorary();

  void ReadFields(const Fields& fields);
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace kf
