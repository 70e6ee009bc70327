#pragma once
// Loading a scene in the background. A load takes `loadSeconds` of unscaled
// time (0 by default: a headless machine builds a scene at once), reports its
// progress up to 0.9 meanwhile, and then waits there while its activation is
// held back. Once the load has reached 0.9 and activation is allowed, the new
// scene replaces the old one at the end of that frame: every object not marked
// to survive scene changes goes, and the stores, which live outside the world,
// stay. The operation then reports progress 1 and done.
//
//   auto load = world.sceneLoader().LoadSceneAsync("Menu");
//   load->allowSceneActivation = false;  // hold it at 0.9 until the splash ends
//   ...
//   if (load->progress() >= 0.9f) load->allowSceneActivation = true;
//
// The operation is shared: whoever started it may be gone with the old scene
// while the loader finishes it.
#include <memory>
#include <string>

namespace kf {

class World;

class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName, double startedAt)
      : sceneName_(std::move(sceneName)), startedAt_(startedAt) {}

  // While false, the load waits at 0.9 once it is ready.
  bool allowSceneActivation = true;

  const std::string& sceneName() const { return sceneName_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

 private:
  friend class SceneLoader;
  std::string sceneName_;
  double startedAt_ = 0;  // unscaled time of the request
  float progress_ = 0;
  bool done_ = false;
};

class SceneLoader {
 public:
  // What a loaded scene reports while it waits for its activation.
  static constexpr float kReadyProgress = 0.9f;

  explicit SceneLoader(World& world) : world_(world) {}

  // Unscaled seconds each load takes before it is ready (tests and the desktop
  // may slow loads down to see what happens meanwhile).
  float loadSeconds = 0;

  // Starts loading `name`; null (with an error line) for a scene nobody
  // registered, or while another load is still on its way.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  bool loading() const { return pending_ != nullptr; }

  // The world's end of frame: moves the running load on and, when it may,
  // hands its scene to the world to switch to.
  void EndOfFrame();

 private:
  World& world_;
  std::shared_ptr<SceneLoadOperation> pending_;
};

}  // namespace kf
