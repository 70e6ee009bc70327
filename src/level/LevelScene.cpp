#include "level/LevelScene.h"

#include <string>

#include "arena/ArenaComponents.h"
#include "arena/PickupComponents.h"
#include "audio/AudioClips.h"
#include "audio/AudioComponents.h"
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "fighters/FighterComponents.h"
#include "level/EnemyLeveler.h"
#include "level/GamePlayManager.h"
#include "level/HandPointer.h"
#include "level/LevelDesignScript.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "progression/UpgradeUI.h"
#include "screens/GameOverScript.h"
#include "screens/GamePlayMenu.h"
#include "screens/LevelCompletedScript.h"
#include "screens/ScreenComponents.h"
#include "screens/UIFader.h"
#include "startup/StartupComponents.h"

namespace kf {
namespace {

// The scene template's pieces the level manager is handed by name.
constexpr std::string_view kManagerObject = "GameManager";
constexpr std::string_view kCanvas = "Canvas";
constexpr std::string_view kCameraEndGame = "CameraEndGame";
constexpr std::string_view kHeroShowcase = "HeroShowcase";
constexpr std::string_view kHUD = "screens/HUD";
constexpr std::string_view kGameOverPanel = "screens/GameOverPanel";
constexpr std::string_view kLevelCompletedPanel = "screens/LevelCompletedPanel";
constexpr std::string_view kUpgradeScreen = "UpgradeScreen";
constexpr std::string_view kRatePopup = "screens/RatePopup";
constexpr std::string_view kGiftPopup = "screens/GiftPopup";
constexpr std::string_view kControls = "screens/Controls";
constexpr std::string_view kPauseMenu = "screens/PauseMenu";
constexpr std::string_view kNoInternetDialog = "screens/NoInternetDialog";
constexpr std::string_view kExitDialog = "screens/ExitDialog";
constexpr std::string_view kFader = "screens/Fader";
constexpr std::string_view kEffectList = "audio/Effects";
constexpr std::string_view kMusicList = "audio/Music";

GameObject* Piece(GameObject& scene, std::string_view name) {
  Transform* found = scene.transform().Find(name);
  if (!found) Log::Error("[LevelScene] the scene has no \"" + std::string(name) + "\"");
  return found ? &found->gameObject() : nullptr;
}

// The sound and music players take the game's effect and track lists unless
// the scene authored its own.
void FillAudioLists(GameObject& manager) {
  if (MakeNoise* noise = manager.GetComponent<MakeNoise>(); noise && noise->AudioList.empty())
    noise->AudioList = LoadAudioList(kEffectList);
  if (GiveMeTheMusic* music = manager.GetComponent<GiveMeTheMusic>();
      music && music->AudioList.empty())
    music->AudioList = LoadAudioList(kMusicList);
}

// An outcome panel under the canvas, hidden until the in-level menu opens it.
template <typename Script>
Script* AddPanel(World& world, std::string_view resource, GameObject* canvas) {
  GameObject* panel = Instantiate(world, resource, canvas ? &canvas->transform() : nullptr);
  if (!panel) return nullptr;  // the loader logged it
  Script* script = panel->GetComponent<Script>();
  if (!script)
    Log::Error("[LevelScene] \"" + std::string(resource) + "\" has no panel script on its root");
  panel->SetActive(false);
  return script;
}

template <typename T>
T* ScreenPiece(const Transform& screen, std::string_view name) {
  const Transform* piece = screen.Find(name);
  T* found = piece ? piece->gameObject().GetComponent<T>() : nullptr;
  if (!found)
    Log::Error("[LevelScene] the upgrade screen has no \"" + std::string(name) + "\" to show");
  return found;
}

// The upgrade screen of the level-complete panel, which the level manager runs.
void HandUpgradeScreen(GamePlayManager& level, const LevelCompletedScript* panel) {
  const Transform* screen = panel ? panel->transform().Find(kUpgradeScreen) : nullptr;
  if (!screen) {
    if (panel) Log::Error("[LevelScene] the level-complete panel has no \"UpgradeScreen\"");
    return;
  }
  level._healthUI = ScreenPiece<UpgradeUI>(*screen, "Health");
  level._weaponTecniqueUI = ScreenPiece<UpgradeUI>(*screen, "WeaponTecnique");
  level._punchPowerUI = ScreenPiece<UpgradeUI>(*screen, "PunchPower");
  level._kickPowerUI = ScreenPiece<UpgradeUI>(*screen, "KickPower");
  level._playerName = ScreenPiece<Text>(*screen, "PlayerName");
  level._orangeCountText = ScreenPiece<Text>(*screen, "OrangeCount");
}

GameObject* AddScreen(World& world, std::string_view resource, GameObject* canvas) {
  return Instantiate(world, resource,
                     canvas ? &canvas->transform() : nullptr);  // logs a missing one
}

struct LevelScreens {
  GamePlayMenu* menu = nullptr;
  GameOverScript* gameOver = nullptr;
  LevelCompletedScript* levelCompleted = nullptr;
  GameObject* ratePopup = nullptr;
  GameObject* giftPopup = nullptr;
};

// The screens over the street, in drawing order: the play screen and its
// controls, the pause menu, the outcome panels with the rate popup over the
// level-complete one (it opens on it), the dialogs and the fade on top; the
// in-level menu switches between them.
LevelScreens AddScreens(World& world, GameObject* canvas) {
  LevelScreens screens;
  // The HUD first, so the panels are drawn over it; the level finds its
  // HUD, rage meter and hand pointer there.
  GameObject* hud = AddScreen(world, kHUD, canvas);
  GameObject* controls = AddScreen(world, kControls, canvas);
  GameObject* pause = AddScreen(world, kPauseMenu, canvas);
  if (pause) pause->SetActive(false);
  GameOverScript* gameOver = AddPanel<GameOverScript>(world, kGameOverPanel, canvas);
  LevelCompletedScript* levelCompleted =
      AddPanel<LevelCompletedScript>(world, kLevelCompletedPanel, canvas);
  screens.gameOver = gameOver;
  screens.levelCompleted = levelCompleted;
  screens.ratePopup = AddScreen(world, kRatePopup, canvas);
  if (screens.ratePopup) screens.ratePopup->SetActive(false);
  screens.giftPopup = AddScreen(world, kGiftPopup, canvas);
  if (screens.giftPopup) screens.giftPopup->SetActive(false);
  GameObject* noInternet = AddScreen(world, kNoInternetDialog, canvas);
  AddScreen(world, kExitDialog, canvas);
  GameObject* fader = AddScreen(world, kFader, canvas);
  if (!canvas) return screens;

  GamePlayMenu& menu = canvas->AddComponent<GamePlayMenu>();
  menu._menus = {hud, pause, gameOver ? &gameOver->gameObject() : nullptr,
                 levelCompleted ? &levelCompleted->gameObject() : nullptr, controls};
  menu._noInternetConnectionDialog = noInternet;
  if (noInternet) noInternet->SetActive(false);
  menu._uIfader = fader ? fader->GetComponent<UIFader>() : nullptr;
  screens.menu = &menu;
  return screens;
}

}  // namespace

void RegisterLevelScene(World& world) {
  RegisterEngineComponents();
  RegisterFighterComponents();
  RegisterArenaComponents();
  RegisterPickupComponents();
  RegisterAudioComponents();
  RegisterEnemyLeveler();
  RegisterLevelDesignScript();
  RegisterHandPointer();
  RegisterScreenComponents();
  RegisterStartupComponents();
  world.RegisterScene(std::string(kLevelSceneName), [](World& into) { BuildLevelScene(into); });
}

GamePlayManager* BuildLevelScene(World& world) {
  GameObject* scene = Instantiate(world, kLevelSceneTemplate);
  if (!scene) {
    Log::Error("[LevelScene] no scene template \"" + std::string(kLevelSceneTemplate) +
               "\" — the level cannot be played");
    return nullptr;
  }
  Input::Create(world);
  GameObject* managerObject = Piece(*scene, kManagerObject);
  if (!managerObject)
    managerObject = &world.CreateObject(std::string(kManagerObject), &scene->transform());
  FillAudioLists(*managerObject);
  GameObject* canvas = Piece(*scene, kCanvas);
  const LevelScreens screens = AddScreens(world, canvas);
  GameOverScript* gameOver = screens.gameOver;
  LevelCompletedScript* levelCompleted = screens.levelCompleted;
  GamePlayMenu* menu = screens.menu;

  // Everything set-up looks for stands now. The manager is woken first and
  // builds the level after: the fighters, pickups and props it creates find
  // the scene's level manager as they wake, and one that is still waking is
  // not found yet.
  GamePlayManager& level = managerObject->AddComponent<GamePlayManager>();
  level._playerSpawnPos = Piece(*scene, GamePlayManager::kPlayerSpawnPos);
  level.cameraEndGame = Piece(*scene, kCameraEndGame);
  level.playerHolder = Piece(*scene, kHeroShowcase);
  level._gameOverScript = gameOver;
  level._levelCompletedScript = levelCompleted;
  HandUpgradeScreen(level, levelCompleted);
  level.ratePopup = screens.ratePopup;
  level.giftMenu = screens.giftPopup;
  level.WireGiftPopup(canvas);
  level._gamePlayMenu = menu;
  if (menu) menu->_gamePlayManager = &level;
  level.SetUpLevel();
  return &level;
}

}  // namespace kf
