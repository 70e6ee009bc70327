#include "platform/scene/SceneLoader.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace kf {
namespace {

// Sums of frame lengths land a hair short of round times.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
  if (!world_.HasScene(name)) {
    Log::Error("[SceneManager] no scene named \"" + name + "\"");
    return nullptr;
  }
  if (pending_) {
    Log::Error("[SceneManager] \"" + pending_->sceneName() + "\" is still loading — \"" + name +
               "\" is not loaded");
    return nullptr;
  }
  pending_ = std::make_shared<SceneLoadOperation>(name, world_.time().unscaledTime);
  return pending_;
}

void SceneLoader::EndOfFrame() {
  if (!pending_) return;
  SceneLoadOperation& load = *pending_;
  const double elapsed = world_.time().unscaledTime - load.startedAt_;
  const bool ready = loadSeconds <= 0 || elapsed + kTimeTolerance >= loadSeconds;
  load.progress_ =
      ready ? kReadyProgress : kReadyProgress * static_cast<float>(elapsed / loadSeconds);
  if (!ready || !load.allowSceneActivation) return;
  // The world switches right after this, in the same end of frame.
  world_.LoadScene(load.sceneName());
  load.progress_ = 1;
  load.done_ = true;
  pending_.reset();
}

}  // namespace kf
