/*
 * Loads the next scene while a countdown runs, and activates it in the first frame where both are
 * done.
 */
#include "startup/VSplashScreen.h"

#include "platform/scene/Fields.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

namespace kf {

void VSplashScreen::ReadFields(const Fields& fields) {
  fields.Read("startSceneName", startSceneName);
  fields.Read("loadingTime", loadingTime);
}

void VSplashScreen::Start() {
  asy = world().sceneLoader().LoadSceneAsync(startSceneName);
  if (!asy) return;  // the loader named the scene it does not know
  asy->allowSceneActivation = false;
  checkingLoad_ = true;
}

void VSplashScreen::Update() {
  // Counts down whatever the state of the load, so load time and splash time overlap instead of
  // adding up.
  loadingTime -= world().time().deltaTime;
  if (!checkingLoad_ || !asy) return;
  if (asy->progress() >= SceneLoader::kReadyProgress && loadingTime <= 0) {
    asy->allowSceneActivation = true;
    checkingLoad_ = false;
  }
}

}  // namespace kf
