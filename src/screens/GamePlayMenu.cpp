/*
 * Switches the level's panels on and off, sets the time scale that goes with them, and connects
 * buttons to the menu's methods by name. Awake binds the buttons and Start then looks for names
 * left without a listener, so the binding has to come first. The panel methods close the whole
 * list before they open what they want. Which panel shows is not stored anywhere:
 * MenuIsAlreadyOpen reads the objects' active state, and the guards against repeated calls and
 * TimeScaleToHold rely on that answer.
 */
#include "screens/GamePlayMenu.h"

#include <string>
#include <utility>

#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/app/InternetReachability.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/UpgradeEconomy.h"
#include "screens/HUDScript.h"
#include "screens/UIFader.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

constexpr std::string_view kPickSound = "Pick";

// The handlers a screen's author may wire a button to.
struct Handler {
  std::string_view name;
  void (GamePlayMenu::*plain)() = nullptr;
  // Receives the button's own object, which the scene-changing handlers store. A row of the table
  // sets either this or `plain`, and BindButtons chooses the call by testing `plain`.
  void (GamePlayMenu::*withButton)(GameObject*) = nullptr;
};
constexpr Handler kHandlers[] = {
    {"HUDMenu", &GamePlayMenu::HUDMenu},
    {"PauseMenu", &GamePlayMenu::PauseMenu},
    {"ReviveForOrange", &GamePlayMenu::ReviveForOrange},
    {"WatchVideoToRevive", &GamePlayMenu::WatchVideoToRevive},
    {"WatchVideoToDoubleOrange", &GamePlayMenu::WatchVideoToDoubleOrange},
    {"GoToMenu", nullptr, &GamePlayMenu::GoToMenu},
    {"RestartLevel", nullptr, &GamePlayMenu::RestartLevel},
    {"NextLevel", nullptr, &GamePlayMenu::NextLevel},
};

}  // namespace

void GamePlayMenu::Awake() {
  BindButtons();
  if (GameObject* dialog = _noInternetConnectionDialog.Get()) dialog->SetActive(false);
}

void GamePlayMenu::BindButtons() {
  std::vector<Button*> buttons;
  gameObject().GetComponentsInChildren(buttons, true);
  for (Button* button : buttons)
    for (const Handler& handler : kHandlers) {
      // A name from another screen, or an empty one, matches no row and gets no listener here.
      if (button->onClick != handler.name) continue;
      GameObject* object = &button->gameObject();
      // The listeners hold the menu and the button's object as plain pointers, so both must still
      // exist when the click comes.
      if (handler.plain)
        button->AddListener(std::string(handler.name),
                            [this, call = handler.plain] { (this->*call)(); });
      else
        button->AddListener(std::string(handler.name),
                            [this, call = handler.withButton, object] { (this->*call)(object); });
    }
}

// By the first frame every screen has wired its own buttons; one still
// without a listener names a handler nobody has (a misspelt name).
void GamePlayMenu::ReportUnhandledButtons() const {
  std::vector<Button*> buttons;
  gameObject().GetComponentsInChildren(buttons, true);
  for (const Button* button : buttons)
    if (!button->onClick.empty() && button->listeners().empty())
      Log::Error("[GamePlayMenu] button \"" + button->gameObject().name + "\" is wired to \"" +
                 button->onClick + "\", which nothing handles — it does nothing");
}

void GamePlayMenu::Start() {
  ReportUnhandledButtons();
  if (UIFader* fader = _uIfader.Get())
    fader->Fade(UIFader::FADE::FadeIn, kFadeInDuration, kFadeInDelay);
  CheckInternet();
}

void GamePlayMenu::OnApplicationPause(bool paused) {
  // The connection may have changed while the app was paused, so the dialog is decided afresh on
  // return.
  if (!paused) CheckInternet();
}

// Shown exactly when the game needs the internet and the device has none.
void GamePlayMenu::CheckInternet() {
  GameObject* dialog = _noInternetConnectionDialog.Get();
  if (!dialog) return;
  const VTrackingManager* tracking = VTrackingManager::Instance;
  // With no tracking manager nothing demands the internet, and the dialog is hidden.
  const bool required = tracking && tracking->enable_require_internet;
  dialog->SetActive(required && !InternetReachability::IsReachable());
}

// ---- the screens -----------------------------------------------------------------

void GamePlayMenu::OpenMenu(int index) {
  // An index past the list is ignored, so a scene may list fewer panels than the enum: with four
  // entries, opening kControls (4) does nothing.
  if (index < 0 || index >= static_cast<int>(_menus.size())) return;
  if (GameObject* menu = _menus[index].Get()) menu->SetActive(true);
}

void GamePlayMenu::CloseAllMenus() {
  for (const Handle<GameObject>& menu : _menus)
    if (GameObject* shown = menu.Get()) shown->SetActive(false);
}

bool GamePlayMenu::MenuIsAlreadyOpen(int index) const {
  if (index < 0 || index >= static_cast<int>(_menus.size())) return false;
  const GameObject* menu = _menus[index].Get();
  return menu && menu->activeSelf();
}

void GamePlayMenu::HUDMenu() {
  // A repeated call stops here; otherwise it would wipe a running combo and put the player back
  // into its grace time in mid-fight.
  if (MenuIsAlreadyOpen(kPlay)) return;
  PlayPick();
  CloseAllMenus();
  OpenMenu(kPlay);
  // The controls are an entry of the same list, so CloseAllMenus has just hidden them too.
  OpenMenu(kControls);
  GamePlayManager* level = Level();
  if (HUDScript* hud = level ? level->_hUDScript.Get() : nullptr) {
    hud->ResetHitValue();
    hud->ClearInfoTexts();
  }
  // Back on screen the player stands in its grace time until it touches the controls.
  if (PlayerControl* player = level ? level->_playerControl.Get() : nullptr) {
    player->CancelInactiveInvoke();
    player->_inactive = true;
    player->_waitForInput = true;
  }
  world().time().timeScale = 1;
}

void GamePlayMenu::PauseMenu() {
  const GamePlayManager* level = Level();
  // After game over a pause is refused, because CloseAllMenus would take the game-over panel away.
  if (MenuIsAlreadyOpen(kPause) || (level && level->_gameOver)) return;
  PlayPick();
  CloseAllMenus();
  OpenMenu(kPause);
  // Stays 0 until HUDMenu or LoadScene sets it back to 1.
  world().time().timeScale = 0;
}

float GamePlayMenu::TimeScaleToHold() const {
  // The pause outranks a slow effect that is still running beneath it.
  if (MenuIsAlreadyOpen(kPause)) return 0;
  const GamePlayManager* level = Level();
  return level ? level->TimeScaleOfRunningEffects() : 1.0f;
}

void GamePlayMenu::GameOverMenu() {
  if (!MenuIsAlreadyOpen(kGameOver)) {
    CloseAllMenus();
    OpenMenu(kGameOver);
  }
  // Runs even when the panel was already open. The level gate is inclusive: with a gate of 5,
  // level 4 is held back and level 5 passes.
  ShowInterstitial("level_fail", UpgradeEconomy::GetInterFailMinLevel(), true);
}

void GamePlayMenu::LevelCompletedMenu() {
  if (!MenuIsAlreadyOpen(kLevelCompleted)) {
    CloseAllMenus();
    OpenMenu(kLevelCompleted);
  }
  ShowInterstitial("level_complete", UpgradeEconomy::GetInterStartLevel(), false);
}

void GamePlayMenu::PlayPick() {
  if (GamePlayManager* level = Level()) level->PlaySFX(kPickSound);
}

GamePlayManager* GamePlayMenu::Level() const { return _gamePlayManager.Get(); }

}  // namespace kf
