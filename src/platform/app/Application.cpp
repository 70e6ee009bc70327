#include "platform/app/Application.h"

#include "platform/app/MainLoopQueue.h"
#include "platform/scene/World.h"

namespace kf {

// Notices that outside services posted from their threads run first, on the loop.
void Application::Step() {
  MainLoopQueue::Main().RunPending();
  world_.Frame(clock_.NextFrame());
}

long Application::Run(long maxFrames, const std::function<void()>& afterFrame) {
  long frames = 0;
  while (!quitRequested_ && (maxFrames <= 0 || frames < maxFrames)) {
    Step();
    ++frames;
    if (afterFrame) afterFrame();
  }
  return frames;
}

}  // namespace kf
