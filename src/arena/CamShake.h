#pragma once
// Shakes its own object (a child of the camera rig) by offsetting its local
// position along three authored curves. A shake runs for `time` game seconds
// and samples the curves over 0..1 of its progress, so the curves are drawn on
// that span. Several shakes may overlap; the last to write in a frame wins.
#include "platform/anim/Curve.h"
#include "platform/scene/Component.h"

namespace kf {

class Fields;

class CamShake : public Component {
 public:
  using Component::Component;

  AnimationCurve camShakeY = DefaultCurve();
  AnimationCurve camShakeX = DefaultCurve();
  AnimationCurve camShakeZ = DefaultCurve();
  float multiplier = 1;
  bool randomize = false;
  float time = 0.5f;  // seconds a shake lasts

  void DoShake(float scale);
  void Shake(float intensity) { DoShake(intensity); }

  void ReadFields(const Fields& fields);

  // A quick wiggle that dies away over the shake, for rigs without authored curves.
  static AnimationCurve DefaultCurve();

 private:
  Sequence Shaking(float amplitude, vec3 signs);
};

}  // namespace kf
