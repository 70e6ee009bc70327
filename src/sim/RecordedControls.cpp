/*
 * Fills an input recording while a level runs and gives it back frame by frame on replay.
 * RecordFrame joins the seconds the clock last handed out with the input read in that frame, so it
 * belongs after the frame has run. On replay the clock and the input source hold separate cursors
 * over the same runs, and the event player keeps its own index. All three only move forward, so a
 * second replay needs new objects.
 */
#include "sim/RecordedControls.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Widgets.h"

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

// A run stands for `count` equal frames. With counts 3 and 2, frame 4 moves past the first run and
// gets the second, and frame 6 gets null; frame 3 asked for after that is null too, as firstOfRun_
// is by then 6.
const RecordedFrame* FrameCursor::At(long frame) {
  if (frame < firstOfRun_) return nullptr;
  while (run_ < recording_.runs.size() && frame >= firstOfRun_ + recording_.runs[run_].count) {
    firstOfRun_ += recording_.runs[run_].count;
    ++run_;
  }
  return run_ < recording_.runs.size() ? &recording_.runs[run_].frame : nullptr;
}

std::string ObjectPath(const GameObject& object) {
  std::string path = object.name;
  for (const Transform* up = object.transform().parent(); up; up = up->parent())
    path = up->gameObject().name + "/" + path;
  return path;
}

namespace {

void ClickButton(World& world, const std::string& path) {
  for (Button* button : world.FindObjectsOfType<Button>())
    if (ObjectPath(button->gameObject()) == path) {
      button->Click();
      return;
    }
  Log::Error("[Replay] no button " + path + " to click");
}

}  // namespace

void EventPlayer::BeforeFrame(World& world, long frame) {
  // Relies on events sorted by frame: the first later one ends the loop and waits for its own
  // call.
  for (; next_ < events_.size() && events_[next_].frame <= frame; ++next_) {
    const RecordedEvent& event = events_[next_];
    if (event.frame < frame) continue;  // one for a frame that never ran
    switch (event.kind) {
      case RecordedEvent::Kind::Screen:
        if (Camera* camera = Camera::Main(world)) camera->SetScreenSize(event.width, event.height);
        break;
      case RecordedEvent::Kind::Click:
        ClickButton(world, event.button);
        break;
      case RecordedEvent::Kind::Pause:
        world.SetApplicationPaused(true);
        break;
      case RecordedEvent::Kind::Resume:
        world.SetApplicationPaused(false);
        break;
    }
  }
}

float ReplayClock::NextFrame() {
  const RecordedFrame* frame = cursor_.At(++frame_);
  return frame ? frame->seconds : 1.0f / 60.0f;
}

void RecordedInput::Sample(const FrameSpan& span, InputFrame& out) {
  if (const RecordedFrame* frame = cursor_.At(span.frame)) out = frame->input;
}

}  // namespace kf
