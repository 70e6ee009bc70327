#pragma once
// The animated splash of the first scene. Its first frame writes the launch's
// settings and fixes the frame rate; its animation drives the rest: the
// "CallLoadScene" event starts loading the menu in the background with the
// activation held, the "Out" trigger plays the way out once the menu is
// loaded, and "GoToScene" at the end of it lets the menu replace this scene.
#include <memory>
#include <string_view>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/scene/Component.h"

namespace kf {

class Animator;
class SceneLoadOperation;

class SplashScene : public Component, public AnimationEventReceiver {
 public:
  using Component::Component;

  static constexpr std::string_view kMenuScene = "Menu";
  static constexpr std::string_view kOutTrigger = "Out";
  // The operations its animation's events name.
  static constexpr std::string_view kCallLoadScene = "CallLoadScene";
  static constexpr std::string_view kGoToScene = "GoToScene";
  static constexpr int kFrameRate = 60;

  Handle<Animator> _animator;
  std::shared_ptr<SceneLoadOperation> asy;

  void Start() override;
  void Update() override;
  void OnAnimationEvent(const AnimationEvent& event) override;

  void CallLoadScene();
  void GoToScene();

 private:
  bool checkingLoad_ = false;
};

// The target frame rate of the running application, when there is one.
void SetTargetFrameRate(int framesPerSecond);

}  // namespace kf
