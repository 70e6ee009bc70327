/*
 * Makes the startup components known by name, so that templates can create them, and announces the
 * operations that animation events may call.
 */
#include "startup/StartupComponents.h"

#include <string>

#include "platform/anim/AnimationAssets.h"
#include "platform/scene/ComponentRegistry.h"
#include "screens/ScreenOrder.h"
#include "startup/GiftMenu.h"
#include "startup/NoInternetDialog.h"
#include "startup/OfflineMenu.h"
#include "startup/RatePopup.h"
#include "startup/SplashScene.h"
#include "startup/VSplashScreen.h"

namespace kf {

void RegisterStartupComponents() {
  // The names come from the same constants that SplashScene::OnAnimationEvent compares with, so a
  // renamed operation stays in step on both sides.
  AnimationAssets::AddEventOperations(
      {std::string(SplashScene::kCallLoadScene), std::string(SplashScene::kGoToScene)});
  RegisterComponent<RatePopup>("RatePopup");
  RegisterComponent<SplashScene>("SplashScene");
  RegisterComponent<VSplashScreen>("VSplashScreen");
  RegisterComponent<GiftMenu>("GiftMenu");
  RegisterComponent<OfflineMenu>("OfflineMenu");
  RegisterComponent<NoInternetDialog>("NoInternetDialog");
  RegisterComponent<StaysInFront>("StaysInFront");  // the dialog stays in front of popups
}

}  // namespace kf
