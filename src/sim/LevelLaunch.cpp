/*
 * Passes a level choice to the game through globals and one saved value, then loads the scene and
 * can give its fighter to an autopilot. LoadLevelScene takes no choice, so HandOffLevel has to run
 * before it.
 */
#include "sim/LevelLaunch.h"

#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelScene.h"
#include "platform/app/Application.h"
#include "platform/scene/World.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "screens/GamePlayMenu.h"
#include "sim/Autopilot.h"
#include "sim/AutopilotSkill.h"

namespace kf {

void HandOffLevel(const LevelChoice& choice) {
  GlobalVariables::_player = choice.fighterTemplate;
  GlobalVariables::_level = choice.level;
  GlobalVariables::_tutorial = choice.tutorial;
  // Unlike the three globals above, the difficulty goes into the stored data and replaces the
  // value held there.
  DataFunctions::SaveData(Config::PP_Diffuculty, choice.difficulty);
}

void RegisterMenuStandIn(World& world) {
  const std::string menu(GamePlayMenu::kMenuScene);
  // A menu scene registered earlier is kept, so the real one must be registered before this call.
  if (!world.HasScene(menu)) world.RegisterScene(menu, [](World&) {});
}

GamePlayManager* LoadLevelScene(World& world, Application& app) {
  RegisterLevelScene(world);
  if (!world.LoadScene(std::string(kLevelSceneName))) return nullptr;
  app.Step();  // the scene is built at the end of this frame
  // Searched before that step, the world would not yet hold the new scene's manager.
  return world.FindObjectOfType<GamePlayManager>();
}

Autopilot* GiveToAutopilot(World& world, GamePlayManager& level, const std::string& skill) {
  PlayerControl* player = level._playerControl.Get();
  // A missing player and a player without this component both give null, before any autopilot
  // object is created.
  CharacterControl* fighter = player ? player->GetComponent<CharacterControl>() : nullptr;
  if (!fighter) return nullptr;
  Autopilot& autopilot = world.CreateObject("Autopilot").AddComponent<Autopilot>();
  autopilot._skill = AutopilotSkill::FromName(skill);
  return autopilot.TakeControls(*fighter) ? &autopilot : nullptr;
}

}  // namespace kf
