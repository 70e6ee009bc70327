/*
 * Advances the world one frame at a time and keeps a process-wide pointer to the current
 * application, where each new one remembers the one it displaced.
 */
#include "platform/app/Application.h"

#include "platform/app/MainLoopQueue.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

Application*& CurrentApplication() {
  static Application* current = nullptr;
  return current;
}

}  // namespace

Application::Application(World& world, Clock& clock)
    : world_(world), clock_(clock), previous_(CurrentApplication()) {
  CurrentApplication() = this;
}

Application::~Application() {
  if (CurrentApplication() == this) CurrentApplication() = previous_;
}

Application* Application::Current() { return CurrentApplication(); }

// Notices that outside services posted from their threads run first, on the loop.
void Application::Step() {
  MainLoopQueue::Main().RunPending();
  world_.Frame(clock_.NextFrame());
}

long Application::Run(long maxFrames, const std::function<void()>& afterFrame) {
  long frames = 0;
  // The quit flag is tested between frames, so a Quit() during a step still lets that step and its
  // afterFrame call finish. With maxFrames 3, frames 0, 1 and 2 run and 3 is returned.
  while (!quitRequested_ && (maxFrames <= 0 || frames < maxFrames)) {
    Step();
    ++frames;
    if (afterFrame) afterFrame();
  }
  return frames;
}

}  // namespace kf
