#include "startup/FirstScene.h"

#include <string>

#include "platform/app/EngineComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "startup/GiftManager.h"
#include "startup/PNManager.h"
#include "startup/StartupComponents.h"

namespace kf {

void RegisterFirstScene(World& world) {
  RegisterEngineComponents();
  RegisterStartupComponents();
  world.RegisterScene(std::string(kFirstSceneName), [](World& into) { BuildFirstScene(into); });
}

void BuildFirstScene(World& world) {
  GameObject& managers = world.CreateObject(std::string(kManagersObject));
  managers.AddComponent<GiftManager>();
  managers.AddComponent<PNManager>();
  if (!Instantiate(world, kSplashTemplate))
    Log::Error("[FirstScene] no splash template \"" + std::string(kSplashTemplate) +
               "\" — the launch stays on its first scene");
}

}  // namespace kf
