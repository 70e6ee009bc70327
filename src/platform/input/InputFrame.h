#pragma once
// What the controls did during one frame: for every key whether it is down,
// went down and came up, and every axis value.
#include <array>

#include "platform/input/InputAxes.h"
#include "platform/input/KeyCode.h"

namespace kf {

struct KeyState {
  bool held = false;      // down at the frame's time
  bool pressed = false;   // went down during the frame
  bool released = false;  // came up during the frame
};

struct InputFrame {
  std::array<KeyState, kKeyCount> keys{};
  std::array<float, kAxisCount> axes{};
};

// The frame a source is asked about: the game time after the previous frame
// (excluded) up to this frame's time (included), and the frame's number.
struct FrameSpan {
  double from = 0;
  double to = 0;
  long frame = 0;
};

// Scripted moments count as reached when the clock is this close: sums of
// frame lengths land a hair either side of round times.
inline constexpr double kInputTimeTolerance = 1e-6;

}  // namespace kf
