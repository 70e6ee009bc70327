#pragma once
// Slow motion for the in-level hints: the time scale lowered for a while of
// real time. The state is the process's own and outlives scenes; a hidden
// host object, made on the first request of a scene, ends it on time and puts
// the scale back when its scene goes. It never overrides a pause or another
// effect that holds the time scale, and never puts back a scale that
// something else has set meanwhile.
#include <string_view>

#include "platform/scene/Component.h"

namespace kf {

class SlowMotion : public Component {
 public:
  using Component::Component;

  static constexpr std::string_view kHostName = "SlowMotionHost";

  // Scale in (0, 1) for `realtimeDuration` real seconds; a request while one
  // runs only moves its end later.
  static void Play(World& world, float scale, float realtimeDuration);
  static void StopNow();
  static void Restore(std::string_view reason);

  static bool Active();
  static float AppliedScale();
  static double EndRealtime();

  void Update() override;
  void OnDestroy() override;
};

}  // namespace kf
