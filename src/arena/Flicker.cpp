/*
 * Runs the blink as a sequence spread over frames. StartFlicker checks Duration, stops a sequence
 * still running and starts Blinking, which waits, sets the GFX objects on or off each frame and at
 * last switches off its own object. The id in running_ lets a later call find and stop the earlier
 * run.
 */
#include "arena/Flicker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

namespace kf {

void Flicker::StartFlicker(float delay) {
  if (!(Duration > 0)) {
    Log::Error("[Flicker] Duration must be above 0, not " + ShortestText(Duration) +
               " — switched off at once");
    Duration = 0;
  }
  if (running_) StopSequence(running_);
  running_ = StartSequence(Blinking(delay));
}

Sequence Flicker::Blinking(float delay) {
  co_await Wait(delay);
  float progress = 0;
  // Duration is tested on each pass because it divides the frame time below; at 0 the object goes
  // right after the delay.
  while (progress < 1 && Duration > 0) {
    // Slow at first, then quicker.
    const float ease = 1 - std::cos(progress * std::numbers::pi_v<float> / 2);
    // Halfway, ease is 1 - cos(45°) = 0.29, so the default speeds 15 and 35 give about 20.9.
    const float speed =
        flickerSpeedStart + (flickerSpeedEnd - flickerSpeedStart) * std::clamp(ease, 0.0f, 1.0f);
    ShowGraphics(std::sin(static_cast<float>(world().time().time) * speed) < 0);
    progress += world().time().deltaTime / Duration;
    co_await NextFrame();
  }
  running_ = 0;
  gameObject().SetActive(false);
}

void Flicker::ShowGraphics(bool shown) {
  for (const Handle<GameObject>& graphic : GFX)
    if (GameObject* object = graphic.Get()) object->SetActive(shown);
}

void Flicker::ReadFields(const Fields& fields) {
  fields.Read("flickerSpeedStart", flickerSpeedStart);
  fields.Read("flickerSpeedEnd", flickerSpeedEnd);
  fields.Read("Duration", Duration);
  // "GFX": [ { "object": "Model/Body" }, ... ], paths from the template's root.
  if (!fields.Has("GFX")) return;
  GFX.clear();
  for (const Fields& entry : fields.Elements("GFX"))
    if (GameObject* graphic = entry.ObjectAt("object")) GFX.emplace_back(graphic);
}

}  // namespace kf
