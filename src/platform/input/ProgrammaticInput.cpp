/*
 * Queues key and axis changes stamped with the clock's frame number and plays them back when a
 * later frame is sampled. The setters only append to pending_; Sample applies the older entries to
 * down_ and axes_, which last between calls, and copies that state out. Entries are applied in
 * call order, so the last of several changes to one axis wins.
 */
#include "platform/input/ProgrammaticInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"

namespace kf {

// More changes than a player at the keys makes between two frames, so pressing
// and steering allocate nothing.
constexpr std::size_t kChangeRoom = 64;

ProgrammaticInput::ProgrammaticInput(const Time& clock) : clock_(clock) {
  pending_.reserve(kChangeRoom);
}

void ProgrammaticInput::SetKeyDown(KeyCode key) { AddKeyChange(key, true); }

void ProgrammaticInput::SetKeyUp(KeyCode key) { AddKeyChange(key, false); }

void ProgrammaticInput::AddKeyChange(KeyCode key, bool down) {
  const int index = KeyIndex(key);
  if (index < 0) {
    Log::Error("[ProgrammaticInput] no key with code " + std::to_string(static_cast<int>(key)));
    return;
  }
  // The axis is unused here; Apply tells the two kinds of change apart by whether the key is
  // negative.
  pending_.push_back({clock_.frameCount, index, -1, down, 0});
}

void ProgrammaticInput::Tap(KeyCode key) {
  SetKeyDown(key);
  SetKeyUp(key);
}

void ProgrammaticInput::SetAxis(std::string_view name, float value) {
  const int axis = AxisIndex(name);
  if (axis < 0) {
    Log::Error("[ProgrammaticInput] no axis named \"" + std::string(name) + "\"");
    return;
  }
  if (!std::isfinite(value)) {
    Log::Error("[ProgrammaticInput] \"" + std::string(name) + "\" cannot be " +
               ShortestText(value));
    // Still queued, as 0, so that a bad value brings the axis to rest instead of leaving the
    // previous push in force.
    value = 0;
  }
  pending_.push_back({clock_.frameCount, -1, axis, false, std::clamp(value, -1.0f, 1.0f)});
}

void ProgrammaticInput::ReleaseAll() {
  // Queues an Up even for keys that are not down; Apply drops those without reporting a release.
  for (KeyCode key : kGameKeys) SetKeyUp(key);
  for (std::string_view name : kAxisNames) ReleaseAxis(name);
}

void ProgrammaticInput::Sample(const FrameSpan& span, InputFrame& out) {
  // Changes made during this frame wait for the next one; those made during
  // frames nobody read still count for what is down, not as presses.
  const auto waiting = std::ranges::find_if(
      pending_, [&](const Change& change) { return change.frame >= span.frame; });
  // Sampling frame 10 applies changes stamped 7, 8 and 9, but only those stamped 9 can set pressed
  // or released.
  for (auto change = pending_.begin(); change != waiting; ++change)
    Apply(*change, change->frame == span.frame - 1, out);
  pending_.erase(pending_.begin(), waiting);

  for (int i = 0; i < kKeyCount; ++i) out.keys[i].held = down_[i];
  out.axes = axes_;
}

void ProgrammaticInput::Apply(const Change& change, bool fresh, InputFrame& out) {
  if (change.key < 0) {
    axes_[change.axis] = change.value;
    return;
  }
  bool& down = down_[change.key];
  // Setting a key to the state it already has is no edge, so repeated SetKeyDown calls give one
  // press.
  if (down == change.down) return;
  down = change.down;
  if (fresh) (down ? out.keys[change.key].pressed : out.keys[change.key].released) = true;
}

}  // namespace kf
