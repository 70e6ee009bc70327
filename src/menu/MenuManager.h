#pragma once
// The main menu: the orange balance, the difficulty and level choice (or the
// tutorial's entry while the tutorial is unfinished), the fighter roster with
// buying and equipping, the upgrade panel of the fighter shown, the settings
// panel, and the play button that hands the choice to the level scene. On the
// very first launch it starts the first tutorial battle by itself.
//
// The implementation is split by idea: MenuManager.cpp (start, the first
// frame, the balance, playing), MenuLevelChoice.cpp (difficulty and level),
// MenuRoster.cpp (the fighters), MenuPanels.cpp (upgrades, settings, web
// pages, the development level overlay) and MenuRetentionPopups.cpp (the
// daily gift's and the offline reward's popups).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/schedule/Sequence.h"
#include "platform/ui/Widgets.h"

namespace kf {

class Fields;
class MakeNoise;
class PlayerControl;
struct PopupScreen;
class UIFader;
class UpgradePanel;
class UpgradeUI;

class MenuManager : public Component {
 public:
  explicit MenuManager(GameObject& owner);
  ~MenuManager() override;

  static constexpr std::string_view kLevelScene = "Level";
  static constexpr std::string_view kLoadLevel = "loadLevel";
  static constexpr float kLoadLevelDelay = 0.5f;
  static constexpr std::string_view kSelectSound = "CharSelect";
  static constexpr std::string_view kStartSound = "ButtonStart";

  // ---- balance, difficulty and level ----
  int _orangeCount = 0;
  Handle<Text> _orangeCountText;
  Handle<GameObject> _tutorialText;
  Handle<GameObject> _levelButtons;
  Handle<GameObject> _difficultyButtons;
  Handle<Text> _levelText;
  Handle<Button> _prewLevelBtn;
  Handle<Button> _nextLevelBtn;
  int _level = 1;
  int _lastLevel = 1;
  int _tutorialIndex = 0;
  Handle<Image> _chapterImage;
  Handle<Text> _chapterText;
  Handle<Text> _diffucultyText;
  std::vector<glm::vec4> _diffucultyColors;  // one per difficulty
  int _diffuculty = 0;

  // ---- panels ----
  Handle<GameObject> _credits;
  Handle<Text> _creditsInfoText;
  Handle<UIFader> _uIfader;
  Handle<MakeNoise> _makeNoise;
  Handle<GameObject> _noInternetConnectionDialog;
  Handle<GameObject> giftMenu;     // the daily gift's popup, when the scene has one
  Handle<GameObject> offlineMenu;  // the offline reward's popup, when the scene has one
  bool _isFirstLaunchAutoStart = false;
  bool _hasQueuedAutoStart = false;
  std::string _cheatLevelInput;
  Handle<GameObject> _cheatPanel;  // the overlay's box, when the scene has one
  Handle<Text> _cheatInputText;
  // The development level overlay: only in a development build or behind --dev.
  static inline bool developmentOverlay = false;

  // ---- roster ----
  std::vector<std::string> _characters;  // fighter templates in menu order
  std::vector<Handle<GameObject>> _chs;  // their display copies
  int _characterInd = 0;                 // shown
  int _characterIndTemp = 0;             // equipped
  Handle<PlayerControl> _playerControl;  // the shown fighter
  Handle<GameObject> _playersHolder;
  Handle<GameObject> _unlockBtn;
  Handle<Text> _unlockPriceText;
  Handle<GameObject> _playBtn;
  Handle<GameObject> _commingSoonText;
  Handle<GameObject> EquipHeroBtn;
  Handle<GameObject> heroPanel;
  Handle<GameObject> mainPanel;

  // ---- the upgrade panel of the shown fighter ----
  Handle<Text> _playerName;
  Handle<Text> _comboText;
  Handle<UpgradeUI> _healthUI, _weaponTecniqueUI, _punchPowerUI, _kickPowerUI;
  Handle<CanvasGroup> _upgradePanelGroup;

  // Widget references are paths from the scene's root.
  void ReadFields(const Fields& fields);
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // ---- MenuManager.cpp ----
  void MenuStart();
  void FirstFrame();
  void CheckInternet();
  void PlayGame();
  void loadLevel();
  void SetOrangeCount(int count, std::string_view source);
  void TrackCurrency(int count, std::string_view source);
  void UpdateOrangeCountText();

  // ---- MenuLevelChoice.cpp ----
  void SetLevelInfoForDiffuculty();
  void SelectLevel(int step);
  void ChangeLevel();
  void SetLevelButtons();
  void ChangeDifficulty(int step);
  bool TutorialMode() const { return tutorialMode_; }

  // ---- MenuRoster.cpp ----
  void MakeRosterCopies();
  void ChangeCharacter();
  void SelectChar(int step);
  void OpenHeroPanel();
  void OnEquipHero();
  void OpenMainPanel();
  void UnlockCharacter();
  int CountOwnedCharacters() const;
  // Owned: the template is marked unlocked or "CH" + id holds 1.
  static bool Owns(const PlayerControl& fighter);

  // ---- MenuPanels.cpp ----
  UpgradePanel* Upgrades();
  void ActiveDeactiveUpgradeButtons(bool on);
  void OpenCloseCreditMenu();
  void PrivacyURL();
  void TermsURL();
  // The development overlay's "Set": a number goes to CheatSetLevel.
  void CheatSubmit();
  void CheatSetLevel(int level);

  // ---- MenuRetentionPopups.cpp ----
  void ShowGiftPopup();
  void CloseGiftPopup();
  void WatchVideoToGetGift();
  void ShowOfflinePopup();
  void CloseOfflinePopup();
  void ClaimOfflineReward();
  void WatchVideoToGetOffline();
  void TrackOfflineClaim(int amount, bool doubled);

 private:
  // The first launch's start of tutorial 1, one frame after the menu.
  Sequence FirstLaunchStart();
  void BindButtons();
  // The popups' screen: the menu's balance, and the fighter panel refreshed.
  PopupScreen RetentionScreen();
  void InitOfflineReward();
  void OfferOfflineReward();
  void ChangeDifficultyLabel();
  void PlaySound(std::string_view name);
  void SetShown(const Handle<GameObject>& object, bool shown);
  bool firstLaunchStart_ = false;
  bool tutorialMode_ = false;
  std::unique_ptr<UpgradePanel> upgrades_;
  // The template of each display copy (a template that failed to load has none).
  std::vector<std::string> rosterTemplates_;
};

}  // namespace kf
