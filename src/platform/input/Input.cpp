/*
 * Merges the reports of the sources into one answer per frame, taken on demand: the first query
 * for a known key or axis runs TakeFrame, and later ones in that frame read the stored result.
 * TakeFrame asks each source about the same span of game time, then remembers the frame and time,
 * from which the next span is worked out. Unknown keys and axes are answered with false or 0 and
 * do not take the frame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace kf {

Input& Input::Create(World& world) { return world.CreateObject("Input").AddComponent<Input>(); }

// Destroys the source, so the reference AddSource returned is dead afterwards. A source not in the
// list changes nothing.
void Input::RemoveSource(const InputSource& source) {
  std::erase_if(sources_, [&](const auto& owned) { return owned.get() == &source; });
}

bool Input::GetKeyDown(KeyCode key) {
  const KeyState* state = Key(key);
  return state && state->pressed;
}

bool Input::GetKey(KeyCode key) {
  const KeyState* state = Key(key);
  return state && state->held;
}

bool Input::GetKeyUp(KeyCode key) {
  const KeyState* state = Key(key);
  return state && state->released;
}

float Input::GetAxis(std::string_view name) {
  const int axis = AxisIndex(name);
  if (axis < 0) {
    if (std::ranges::find(unknownAxesReported_, name) == unknownAxesReported_.end()) {
      unknownAxesReported_.emplace_back(name);
      Log::Error("[Input] no axis named \"" + std::string(name) + "\"");
    }
    return 0;
  }
  TakeFrame();
  return frame_.axes[axis];
}

// Does not sample by itself, so a recording cannot change when in the frame the controls are read.
const InputFrame* Input::ReadThisFrame() const {
  return taken_ && takenFrame_ == world().time().frameCount ? &frame_ : nullptr;
}

const KeyState* Input::Key(KeyCode key) {
  const int index = KeyIndex(key);
  if (index < 0) {
    Log::Error("[Input] no key with code " + std::to_string(static_cast<int>(key)));
    return nullptr;
  }
  TakeFrame();
  return &frame_.keys[index];
}

void Input::TakeFrame() {
  const Time& clock = world().time();
  if (taken_ && takenFrame_ == clock.frameCount) return;
  // Has to come before takenFrame_ and takenTime_ are overwritten below, as the span is worked out
  // from the previous read.
  const FrameSpan span = SpanOfThisFrame();
  frame_ = {};
  for (const auto& source : sources_) {
    // Cleared for each source, so one source's keys do not show up in the next one's report.
    reported_ = {};
    source->Sample(span, reported_);
    Combine(reported_);
  }
  // A key one source lets go of is still down while another holds it.
  for (KeyState& key : frame_.keys) key.released = key.released && !key.held;
  taken_ = true;
  takenFrame_ = clock.frameCount;
  takenTime_ = clock.time;
}

FrameSpan Input::SpanOfThisFrame() const {
  const Time& clock = world().time();
  FrameSpan span{0, clock.time, clock.frameCount};
  if (taken_ && takenFrame_ == clock.frameCount - 1)
    span.from = takenTime_;
  else if (!taken_ && clock.frameCount <= 1)
    span.from = -std::numeric_limits<double>::infinity();  // moments before the start come first
  else
    span.from = clock.time - clock.deltaTime;  // frames nobody read are dropped
  return span;
}

void Input::Combine(const InputFrame& reported) {
  for (int i = 0; i < kKeyCount; ++i) {
    frame_.keys[i].held = frame_.keys[i].held || reported.keys[i].held;
    frame_.keys[i].pressed = frame_.keys[i].pressed || reported.keys[i].pressed;
    frame_.keys[i].released = frame_.keys[i].released || reported.keys[i].released;
  }
  for (int i = 0; i < kAxisCount; ++i) {
    const float value = std::clamp(reported.axes[i], -1.0f, 1.0f);  // NaN fails the test below
    // Strictly farther from rest wins, so on a tie the earlier source keeps the axis: 0.5 followed
    // by -0.5 stays 0.5.
    if (std::fabs(value) > std::fabs(frame_.axes[i])) frame_.axes[i] = value;
  }
}

}  // namespace kf
