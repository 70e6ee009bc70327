/*
 * Makes the menu scene available to a world and builds it from its template. Registration comes
 * first, because the template names its components by text; the registered builder then runs
 * BuildMenuScene, which can also be called directly. After instantiation, empty sound players are
 * given the shared effects.
 */
#include "menu/MenuScene.h"

#include <string>

#include "audio/AudioClips.h"
#include "audio/AudioComponents.h"
#include "audio/MakeNoise.h"
#include "fighters/FighterComponents.h"
#include "menu/MenuManager.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "progression/UpgradeUI.h"
#include "screens/ScreenComponents.h"
#include "startup/StartupComponents.h"

namespace kf {

void RegisterMenuScene(World& world) {
  RegisterEngineComponents();
  RegisterFighterComponents();
  RegisterAudioComponents();
  RegisterScreenComponents();
  RegisterStartupComponents();
  RegisterComponent<UpgradeUI>("UpgradeUI");
  RegisterComponent<MenuManager>("MenuManager");
  world.RegisterScene(std::string(kMenuSceneName), [](World& into) { BuildMenuScene(into); });
}

MenuManager* BuildMenuScene(World& world) {
  GameObject* scene = Instantiate(world, kMenuSceneTemplate);
  if (!scene) {
    Log::Error("[MenuScene] no scene template \"" + std::string(kMenuSceneTemplate) +
               "\" — the menu cannot be shown");
    // Null has two causes, told apart by the log: here nothing was built, while further down the
    // scene stands but holds no menu manager.
    return nullptr;
  }
  // The sound player takes the game's effects unless the scene authored its own.
  for (MakeNoise* noise : world.FindObjectsOfType<MakeNoise>())
    if (noise->AudioList.empty()) noise->AudioList = LoadAudioList("audio/Effects");
  MenuManager* menu = world.FindObjectOfType<MenuManager>();
  if (!menu) Log::Error("[MenuScene] the scene has no MenuManager — nothing to choose or play");
  return menu;
}

}  // namespace kf
