#pragma once
// The level's screens and their buttons: the play screen (HUD and controls),
// the pause menu, the game-over panel with its second-chance offers and the
// level-complete panel with its double-the-oranges offer. Exactly one of the
// play screen, pause menu, game-over and level-complete panels shows at a
// time (the controls travel with the play screen). The buttons that leave the
// level report the attempt and change the scene behind the fade; the outcome
// panels gate an interstitial ad; the offers ask the ad manager for a
// rewarded video and pay out only when it calls back.
//
// Buttons are wired by the handler name their screen's author gave them
// (`onClick`); the menu binds every button under its object that names one of
// its handlers, and reports a name that nothing handles.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace kf {

class GamePlayManager;
class SceneLoadOperation;
class UIFader;

class GamePlayMenu : public Component {
 public:
  using Component::Component;

  enum Menu { kPlay = 0, kPause = 1, kGameOver = 2, kLevelCompleted = 3, kControls = 4 };

  Handle<UIFader> _uIfader;
  Handle<GameObject> _noInternetConnectionDialog;
  std::vector<Handle<GameObject>> _menus;  // indexed by Menu
  Handle<GamePlayManager> _gamePlayManager;
  Handle<GameObject> _buttonClicked;  // the button last used for a scene change

  // ---- screens (GamePlayMenu.cpp) ----
  void HUDMenu();
  void PauseMenu();
  void GameOverMenu();
  void LevelCompletedMenu();
  void OpenMenu(int index);
  void CloseAllMenus();
  bool MenuIsAlreadyOpen(int index) const;
  // The time scale that should hold now, for a dialog that closes over the
  // level: 0 under the pause menu, else the scale of a slow effect still
  // running, else 1.
  float TimeScaleToHold() const;

  // ---- offers (GamePlayMenuOffers.cpp) ----
  void ReviveForOrange();
  void WatchVideoToRevive();
  void Revive();
  void WatchVideoToDoubleOrange();
  void DoubleOrange();

  // ---- leaving the level (GamePlayMenuScenes.cpp) ----
  void GoToMenu(GameObject* button);
  void RestartLevel(GameObject* button);
  void NextLevel(GameObject* button);
  void LoadScene(const std::string& name);

  // Wires the buttons under the menu's object, hides the dialogs that wait
  // for their moment.
  void Awake() override;
  // The fade in, and the no-internet dialog when the game needs the internet.
  void Start() override;
  void OnApplicationPause(bool paused) override;

  static constexpr std::string_view kMenuScene = "Menu";
  static constexpr std::string_view kLevelScene = "Level";
  static constexpr float kFadeInDuration = 1.0f;
  static constexpr float kFadeInDelay = 0.3f;
  static constexpr float kFadeOutDuration = 0.5f;
  static constexpr float kFadeOutDelay = 0.5f;

 private:
  void BindButtons();
  void ReportUnhandledButtons() const;
  void CheckInternet();
  // Unless the level is won: lost when the game is over, else quit.
  void ReportLeaving();
  // An interstitial for `placement` unless the tutorial or the level gate
  // holds it back (reported with the reason); the fail gate also logs.
  void ShowInterstitial(std::string_view placement, int gateLevel, bool onFail);
  void PlayPick();
  GamePlayManager* Level() const;
  Sequence WaitForLoad(std::shared_ptr<SceneLoadOperation> load);

  bool leaving_ = false;  // a scene change is on its way
};

}  // namespace kf
