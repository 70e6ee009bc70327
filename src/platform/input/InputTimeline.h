#pragma once
// A script of the controls for tests and recorded runs: key presses, holds and
// releases and axis values at given game times. It plays on the world's game
// time, so the same script gives the same frames at any frame rate: a moment
// falls into the first frame whose time reaches it.
//
//   InputTimeline& script = input.AddSource<InputTimeline>();
//   script.Press(KeyCode::Z, 0.5);                  // a tap at 0.5 s
//   script.Hold(KeyCode::V, 1.0, 0.3);              // guard from 1.0 s for 0.3 s
//   script.Axis(kLeftRightAxis, -1, 2.0, 2.4);      // stick left from 2.0 s to 2.4 s
#include <string_view>
#include <vector>

#include "platform/input/InputSource.h"

namespace kf {

class InputTimeline : public InputSource {
 public:
  // A tap: down and straight up again at `at` (pressed and released in one frame).
  void Press(KeyCode key, double at);
  // Down at `from`, up `seconds` later.
  void Hold(KeyCode key, double from, double seconds);
  // Down at `at` until a Release.
  void Down(KeyCode key, double at);
  // Up at `at`, whatever holds it.
  void Release(KeyCode key, double at);
  // `value` (clamped to [-1, 1]) from `from` until `to`, where it snaps back to
  // 0; a later span of the same axis wins where two overlap.
  void Axis(std::string_view name, float value, double from, double to);

  void Sample(const FrameSpan& span, InputFrame& out) override;

 private:
  enum class Change { Down, Up, Release };
  struct KeyMoment {
    double time;
    int key;
    Change change;
  };
  struct AxisSpan {
    int axis;
    float value;
    double from;
    double to;
  };
  // False (and logged) for a key the controls do not have or a time that is no number.
  bool AddMoment(KeyCode key, double time, Change change);

  std::vector<KeyMoment> moments_;  // in time order, equal times in the order written
  std::vector<AxisSpan> axisSpans_;
};

}  // namespace kf
