#pragma once
// The application around the world: its frame loop, target frame rate and quit.
// Game code reaches the running one through Application::Current() (the one
// made last that still stands), null in tests that make none.
#include <functional>

#include "platform/app/Clock.h"

namespace kf {

class World;

class Application {
 public:
  Application(World& world, Clock& clock);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* Current();

  // Frames per second the desktop aims at; -1 lets it run free. Headless
  // runs ignore it: their clock decides.
  int targetFrameRate = 60;

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // One frame of the world on the clock's time.
  void Step();
  // Frames until Quit() or until `maxFrames` have run (0: no limit); the
  // optional pacing call waits out the rest of each frame on the desktop.
  long Run(long maxFrames = 0, const std::function<void()>& afterFrame = {});

 private:
  World& world_;
  Clock& clock_;
  bool quitRequested_ = false;
  Application* previous_ = nullptr;  // current again once this one goes
};

}  // namespace kf
