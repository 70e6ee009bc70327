/*
 * Joins the splash animation to a background load of the menu. Animation events arrive in
 * OnAnimationEvent, which picks the step, while Update polls the load between them. The shared
 * load operation links the steps: CallLoadScene creates it and GoToScene releases it.
 */
#include "startup/SplashScene.h"

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "startup/FirstLaunchSettings.h"

namespace kf {

void SetTargetFrameRate(int framesPerSecond) {
  if (Application* application = Application::Current())
    application->targetFrameRate = framesPerSecond;
}

void SplashScene::Start() {
  FirstLaunchSettings::Write();
  _animator = GetComponent<Animator>();
  if (!_animator) Log::Error("[SplashScene] no Animator beside the splash — it cannot go on");
  SetTargetFrameRate(kFrameRate);
}

void SplashScene::OnAnimationEvent(const AnimationEvent& event) {
  if (event.operation == kCallLoadScene)
    CallLoadScene();
  else if (event.operation == kGoToScene)
    GoToScene();
}

void SplashScene::CallLoadScene() {
  if (asy) return;  // the menu is on its way already
  asy = world().sceneLoader().LoadSceneAsync(std::string(kMenuScene));
  if (!asy) return;  // the loader named the problem
  // Activation is held so that the menu cannot cut off the splash before its way out has played.
  asy->allowSceneActivation = false;
  checkingLoad_ = true;
}

void SplashScene::Update() {
  if (!checkingLoad_ || !asy || asy->progress() < SceneLoader::kReadyProgress) return;
  // Cleared before the trigger is set, so "Out" is triggered once and not on every later frame.
  checkingLoad_ = false;
  if (Animator* animator = _animator.Get()) animator->SetTrigger(kOutTrigger);
}

void SplashScene::GoToScene() {
  if (!asy) {
    Log::Error("[SplashScene] GoToScene before the menu was loading — nothing to show");
    return;
  }
  asy->allowSceneActivation = true;
}

}  // namespace kf
