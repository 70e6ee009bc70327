#pragma once
// The controls worked by code, as a player's fingers would: the autopilot
// presses and lets go of keys and moves the stick while it runs its frame.
// Like a real device, what it does during one frame is read in the next, so
// its effect never depends on whether it runs before or after the readers.
// Changes made outside any frame (between two world frames) are read in the
// frame that follows.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Time.h"
#include "platform/input/InputSource.h"

namespace kf {

class ProgrammaticInput : public InputSource {
 public:
  explicit ProgrammaticInput(const Time& clock);

  void SetKeyDown(KeyCode key);
  void SetKeyUp(KeyCode key);
  // Down and straight up again: reads as pressed and released in one frame.
  void Tap(KeyCode key);
  // `value` is clamped to [-1, 1]; it stays until changed or released.
  void SetAxis(std::string_view name, float value);
  void ReleaseAxis(std::string_view name) { SetAxis(name, 0); }
  // Every key up, the stick at rest.
  void ReleaseAll();

  void Sample(const FrameSpan& span, InputFrame& out) override;

 private:
  struct Change {
    long frame;  // the frame during (or after) which it was made
    int key;     // -1 for an axis change
    int axis;
    bool down;
    float value;
  };
  void AddKeyChange(KeyCode key, bool down);
  void Apply(const Change& change, bool fresh, InputFrame& out);

  const Time& clock_;
  std::vector<Change> pending_;
  std::array<bool, kKeyCount> down_{};
  std::array<float, kAxisCount> axes_{};
};

}  // namespace kf
