/*
 * Turns scripted key moments and axis spans into the state of a single frame. The script calls
 * check their arguments, log and drop what they cannot use, and store the rest; Sample replays the
 * key moments from the beginning up to the frame's time. Nothing is consumed or remembered between
 * calls, so a skipped frame loses its presses and releases but not what is held.
 */
#include "platform/input/InputTimeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace kf {
namespace {

bool IsTime(double value) { return std::isfinite(value); }

}  // namespace

void InputTimeline::Press(KeyCode key, double at) {
  // The Up is added only if the Down was accepted, so a bad key is logged once.
  if (AddMoment(key, at, Change::Down)) AddMoment(key, at, Change::Up);
}

void InputTimeline::Hold(KeyCode key, double from, double seconds) {
  // Negated so that NaN, which fails every comparison, is refused along with negative lengths.
  if (!(seconds >= 0)) {
    Log::Error("[InputTimeline] a hold cannot last " + ShortestText(seconds) + " s");
    return;
  }
  if (AddMoment(key, from, Change::Down)) AddMoment(key, from + seconds, Change::Up);
}

void InputTimeline::Down(KeyCode key, double at) { AddMoment(key, at, Change::Down); }

void InputTimeline::Release(KeyCode key, double at) { AddMoment(key, at, Change::Release); }

void InputTimeline::Axis(std::string_view name, float value, double from, double to) {
  const int axis = AxisIndex(name);
  if (axis < 0) {
    Log::Error("[InputTimeline] no axis named \"" + std::string(name) + "\"");
    return;
  }
  if (!std::isfinite(value) || !IsTime(from) || !IsTime(to) || !(to > from)) {
    Log::Error("[InputTimeline] bad span for \"" + std::string(name) + "\": " +
               ShortestText(value) + " from " + ShortestText(from) + " to " + ShortestText(to));
    return;
  }
  axisSpans_.push_back({axis, std::clamp(value, -1.0f, 1.0f), from, to});
}

bool InputTimeline::AddMoment(KeyCode key, double time, Change change) {
  const int index = KeyIndex(key);
  if (index < 0 || !IsTime(time)) {
    Log::Error("[InputTimeline] bad key moment: code " + std::to_string(static_cast<int>(key)) +
               " at " + ShortestText(time));
    return false;
  }
  // Inserting behind equal times keeps a tap's Down ahead of its Up; the other way round the Up
  // would be ignored and the key would stay down.
  const auto after = std::ranges::upper_bound(moments_, time, {}, &KeyMoment::time);
  moments_.insert(after, {time, index, change});
  return true;
}

void InputTimeline::Sample(const FrameSpan& span, InputFrame& out) {
  // Both edges shift by the same tolerance, so consecutive frames neither overlap nor leave a gap.
  // With frames ending at 0.5 and 0.6, a moment at 0.5000005 belongs to the first alone.
  const double now = span.to + kInputTimeTolerance;
  const double frameStart = span.from + kInputTimeTolerance;
  // Overlapping holds of one key keep it down until the last lets go.
  std::array<int, kKeyCount> holds{};
  for (const KeyMoment& moment : moments_) {
    if (moment.time > now) break;
    const bool inThisFrame = moment.time > frameStart;
    KeyState& key = out.keys[moment.key];
    int& count = holds[moment.key];
    if (moment.change == Change::Down) {
      if (count++ == 0 && inThisFrame) key.pressed = true;
    } else if (count > 0) {
      // After two Downs an Up leaves a count of 1 and the key held, while a Release leaves 0. Ups
      // that follow find the count at 0 and are skipped.
      count = moment.change == Change::Release ? 0 : count - 1;
      if (count == 0 && inThisFrame) key.released = true;
    }
  }
  for (int i = 0; i < kKeyCount; ++i) out.keys[i].held = holds[i] > 0;

  for (const AxisSpan& axisSpan : axisSpans_)
    if (now >= axisSpan.from && now < axisSpan.to) out.axes[axisSpan.axis] = axisSpan.value;
}

}  // namespace kf
