#pragma once
// Hit-stop: a short drop of the time scale on knock-downs, deaths and shots,
// timed on real time. A new hit-stop restarts the timing and overrides a slow
// motion. At its end the scale goes back to 1 (or to the slow motion's scale
// while one still runs), but only if it is still the one the hit-stop set: a
// pause that came meanwhile (scale 0) stays in place.
#include "platform/scene/Component.h"

namespace kf {

class Fields;

class CamSlowMotionDelay : public Component {
 public:
  using Component::Component;

  float slowMotionTimeScale = 0.5f;

  void StartSlowMotionDelay(float duration);
  bool running() const { return running_ != 0; }

  void ReadFields(const Fields& fields);
  // A hit-stop cut short by a scene change must not leave the game slowed.
  void OnDestroy() override;

 private:
  Sequence HitStop(float duration);
  void RestoreTimeScale();

  SequenceId running_ = 0;
  float appliedScale_ = 1;
};

}  // namespace kf
