#pragma once
// Something that works the controls: a scripted timeline in tests, the
// autopilot through a programmatic source, a desktop keyboard. The input layer
// asks each source once per frame and combines what they report.
#include "platform/input/InputFrame.h"

namespace kf {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills `out` (all keys up, all axes 0 on entry) with what the source did
  // during `span`. Called at most once per frame, frames in order; frames that
  // nobody read are skipped, and what happened in them is dropped.
  virtual void Sample(const FrameSpan& span, InputFrame& out) = 0;
};

}  // namespace kf
