/*
 * Registers the launch's first scene and builds it: the ads manager first, then one object with
 * the gift and notification managers, then the splash from its template. Registration only stores
 * a builder, which runs when the scene is loaded.
 */
#include "startup/FirstScene.h"

#include <string>

#include "platform/app/EngineComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "services/VAdsManager.h"
#include "services/VTrackingManager.h"
#include "startup/GiftManager.h"
#include "startup/PNManager.h"
#include "startup/StartupComponents.h"

namespace kf {
namespace {

void MakeAdsManager(World& world, const AdsServices& ads) {
  VAdsManager& manager = VAdsManager::Create(world, ads);
  const VTrackingManager* tracking = VTrackingManager::Instance;
  // Covers a check that passed earlier; otherwise the ads are left unstarted here.
  if (tracking && tracking->isInited) manager.InitAds();
}

}  // namespace

void RegisterFirstScene(World& world) { RegisterFirstScene(world, AdsServices{}); }

void RegisterFirstScene(World& world, const AdsServices& ads, std::string_view splashTemplate) {
  RegisterEngineComponents();
  RegisterStartupComponents();
  // The builder outlives this call, so it holds its own copies of the services and of the template
  // name, which came as a view.
  world.RegisterScene(std::string(kFirstSceneName),
                      [ads, splash = std::string(splashTemplate)](World& into) {
                        BuildFirstScene(into, ads, splash);
                      });
}

void BuildFirstScene(World& world, const AdsServices& ads, std::string_view splashTemplate) {
  MakeAdsManager(world, ads);
  GameObject& managers = world.CreateObject(std::string(kManagersObject));
  managers.AddComponent<GiftManager>();
  managers.AddComponent<PNManager>();
  // The managers already stand by now, so a missing template costs the splash but not them.
  if (!Instantiate(world, splashTemplate))
    Log::Error("[FirstScene] no splash template \"" + std::string(splashTemplate) +
               "\" — the launch stays on its first scene");
}

}  // namespace kf
