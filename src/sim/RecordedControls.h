#pragma once
// The two halves of an input recording at work: while a level is recorded, a
// clock that remembers each frame's seconds; while it is replayed, a clock that
// gives them back and a source that works the controls exactly as they were.
#include "platform/app/Clock.h"
#include "platform/input/InputSource.h"
#include "sim/InputRecording.h"

namespace kf {

class GameObject;
class Input;
class World;

// Passes the inner clock's seconds on and keeps the last for the recording.
class RecordingClock : public Clock {
 public:
  explicit RecordingClock(Clock& inner) : inner_(inner) {}
  float NextFrame() override;
  float lastSeconds() const { return last_; }

 private:
  Clock& inner_;
  float last_ = 0;
};

// Adds the frame that just ran to `recording`: its seconds and what the
// input layer read in it (nothing held when nobody read the controls).
void RecordFrame(InputRecording& recording, const RecordingClock& clock, const Input* input);

// Walks the recording's runs frame by frame, in order.
class FrameCursor {
 public:
  explicit FrameCursor(const InputRecording& recording) : recording_(recording) {}
  // The frame numbered `frame` (from 1), or null past the end or going back.
  const RecordedFrame* At(long frame);

 private:
  const InputRecording& recording_;
  std::size_t run_ = 0;
  long firstOfRun_ = 1;
};

// Does what the recording's events did before each frame: sizes the camera,
// clicks the button of that path, pauses or resumes the application.
class EventPlayer {
 public:
  explicit EventPlayer(const InputRecording& recording) : events_(recording.events) {}
  // The events recorded before frame `frame`, done now.
  void BeforeFrame(World& world, long frame);

 private:
  const std::vector<RecordedEvent>& events_;
  std::size_t next_ = 0;
};

// "Canvas/PausePanel/Resume": the object's name under its parents' names.
std::string ObjectPath(const GameObject& object);

// Each frame's seconds as recorded; 1/60 s past the end.
class ReplayClock : public Clock {
 public:
  explicit ReplayClock(const InputRecording& recording) : cursor_(recording) {}
  float NextFrame() override;

 private:
  FrameCursor cursor_;
  long frame_ = 0;
};

// The controls as the recording has them for each frame; nothing past its end.
class RecordedInput : public InputSource {
 public:
  explicit RecordedInput(const InputRecording& recording) : cursor_(recording) {}
  void Sample(const FrameSpan& span, InputFrame& out) override;

 private:
  FrameCursor cursor_;
};

}  // namespace kf
