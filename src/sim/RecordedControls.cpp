#include "sim/RecordedControls.h"

#include "platform/input/Input.h"

namespace kf {

float RecordingClock::NextFrame() {
  last_ = inner_.NextFrame();
  return last_;
}

void RecordFrame(InputRecording& recording, const RecordingClock& clock, const Input* input) {
  RecordedFrame frame;
  frame.seconds = clock.lastSeconds();
  if (input)
    if (const InputFrame* read = input->ReadThisFrame()) frame.input = *read;
  recording.Append(frame);
}

const RecordedFrame* FrameCursor::At(long frame) {
  if (frame < firstOfRun_) return nullptr;
  while (run_ < recording_.runs.size() && frame >= firstOfRun_ + recording_.runs[run_].count) {
    firstOfRun_ += recording_.runs[run_].count;
    ++run_;
  }
  return run_ < recording_.runs.size() ? &recording_.runs[run_].frame : nullptr;
}

float ReplayClock::NextFrame() {
  const RecordedFrame* frame = cursor_.At(++frame_);
  return frame ? frame->seconds : 1.0f / 60.0f;
}

void RecordedInput::Sample(const FrameSpan& span, InputFrame& out) {
  if (const RecordedFrame* frame = cursor_.At(span.frame)) out = frame->input;
}

}  // namespace kf
