#include "platform/app/Application.h"

#include "platform/scene/World.h"

namespace kf {

void Application::Step() { world_.Frame(clock_.NextFrame()); }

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
