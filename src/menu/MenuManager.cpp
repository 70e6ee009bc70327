/*
 * Runs the main menu from its first frame to the loading of the level scene. MenuStart reads the
 * stored difficulty, balance and progress into members, and the other methods work on those
 * members and write changes back to the store. PlayGame passes the choice on through
 * GlobalVariables and loads the level after a delay; the play button's path and the automatic
 * battle of a first launch both rely on it. Widgets are held as handles and checked on use, so a
 * missing one is skipped.
 */
#include "menu/MenuManager.h"

#include <string>

#include "arena/UltimatePowerLabel.h"
#include "audio/MakeNoise.h"
#include "fighters/PlayerControl.h"
#include "platform/app/InternetReachability.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progression/CharacterMilestones.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/UpgradePanel.h"
#include "progression/UpgradeUI.h"
#include "screens/PanelWidgets.h"
#include "screens/UIFader.h"
#include "services/TEvent.h"
#include "services/TParam.h"
#include "services/TParams.h"
#include "services/VTrackingManager.h"

namespace kf {
namespace {

constexpr float kFadeInDuration = 1.0f;
constexpr float kFadeInDelay = 0.3f;
constexpr float kFadeOutDuration = 0.3f;

}  // namespace

// A member, not a free function: clang's fuzzing build cannot assemble a
// sequence written as a free function here.
Sequence MenuManager::FirstLaunchStart() {
  // The battle starts one frame after FirstFrame queued it, once the menu's own start is over.
  co_await NextFrame();
  PlayGame();
  // Stored only after PlayGame has run, so a menu closed before this point starts the battle again
  // next time.
  DataFunctions::SaveData(Config::PP_FirstLaunchBattleDone, 1);
}

MenuManager::MenuManager(GameObject& owner) : Component(owner) {}
MenuManager::~MenuManager() = default;

// Fields read through the Required helpers must be authored in the template; those behind a Has
// check may be left out, and their members then keep their defaults.
void MenuManager::ReadFields(const Fields& fields) {
  using panel::RequiredObject;
  using panel::RequiredWidget;
  _orangeCountText = RequiredWidget<Text>(fields, "_orangeCountText");
  _tutorialText = RequiredObject(fields, "_tutorialText");
  _levelButtons = RequiredObject(fields, "_levelButtons");
  _difficultyButtons = RequiredObject(fields, "_difficultyButtons");
  _levelText = RequiredWidget<Text>(fields, "_levelText");
  _prewLevelBtn = RequiredWidget<Button>(fields, "_prewLevelBtn");
  _nextLevelBtn = RequiredWidget<Button>(fields, "_nextLevelBtn");
  _chapterImage = RequiredWidget<Image>(fields, "_chapterImage");
  _chapterText = RequiredWidget<Text>(fields, "_chapterText");
  _diffucultyText = RequiredWidget<Text>(fields, "_diffucultyText");
  fields.Read("_diffucultyColors", _diffucultyColors);
  // ChangeDifficultyLabel picks the colour by difficulty index and leaves the label's colour alone
  // when the list is too short.
  if (_diffucultyColors.size() != Config::Diffuculties.size())
    fields.Error("_diffucultyColors", "needs one colour per difficulty (" +
                                          std::to_string(Config::Diffuculties.size()) + ")");
  _credits = RequiredObject(fields, "_credits");
  _creditsInfoText = RequiredWidget<Text>(fields, "_creditsInfoText");
  _uIfader = RequiredWidget<UIFader>(fields, "_uIfader");
  _noInternetConnectionDialog = RequiredObject(fields, "_noInternetConnectionDialog");
  if (fields.Has("giftMenu")) giftMenu = fields.ObjectAt("giftMenu");
  if (fields.Has("offlineMenu")) offlineMenu = fields.ObjectAt("offlineMenu");
  if (fields.Has("_cheatPanel")) _cheatPanel = fields.ObjectAt("_cheatPanel");
  if (fields.Has("_cheatInputText"))
    _cheatInputText = RequiredWidget<Text>(fields, "_cheatInputText");
  fields.Read("_characters", _characters);
  if (_characters.empty()) fields.Error("_characters", "names no fighter");
  _playersHolder = RequiredObject(fields, "_playersHolder");
  _unlockBtn = RequiredObject(fields, "_unlockBtn");
  _unlockPriceText = RequiredWidget<Text>(fields, "_unlockPriceText");
  _playBtn = RequiredObject(fields, "_playBtn");
  _commingSoonText = RequiredObject(fields, "_commingSoonText");
  EquipHeroBtn = RequiredObject(fields, "EquipHeroBtn");
  heroPanel = RequiredObject(fields, "heroPanel");
  mainPanel = RequiredObject(fields, "mainPanel");
  _playerName = RequiredWidget<Text>(fields, "_playerName");
  _comboText = RequiredWidget<Text>(fields, "_comboText");
  _healthUI = RequiredWidget<UpgradeUI>(fields, "_healthUI");
  _weaponTecniqueUI = RequiredWidget<UpgradeUI>(fields, "_weaponTecniqueUI");
  _punchPowerUI = RequiredWidget<UpgradeUI>(fields, "_punchPowerUI");
  _kickPowerUI = RequiredWidget<UpgradeUI>(fields, "_kickPowerUI");
  _upgradePanelGroup = RequiredWidget<CanvasGroup>(fields, "_upgradePanelGroup");
}

// MenuStart comes first because FirstFrame acts on the first-launch flag and the fader it
// prepares.
void MenuManager::Start() {
  MenuStart();
  FirstFrame();
}

// The connection may have changed while the game was in the background, so it is checked again on
// return.
void MenuManager::OnApplicationPause(bool paused) {
  if (!paused) CheckInternet();
}

// ---- start -----------------------------------------------------------------------

void MenuManager::MenuStart() {
  // Read once here; FirstLaunchStart writes the key later, and FirstFrame goes by this remembered
  // answer.
  _isFirstLaunchAutoStart = !DataFunctions::HasData(Config::PP_FirstLaunchBattleDone);
  InitOfflineReward();
  _makeNoise = world().FindObjectOfType<MakeNoise>();
  BindButtons();
  // The difficulty must be known before the label and the level info below, which both look things
  // up by it.
  _diffuculty = DataFunctions::GetDifficultyIndex();
  ChangeDifficultyLabel();
  _orangeCount = DataFunctions::GetIntData(Config::PP_Orange_Count, 0);
  if (const int unlocked = CharacterMilestones::UnlockEarnedMilestones(); unlocked > 0)
    Log::Info("[MenuManager] Milestone sweep: unlocked " + std::to_string(unlocked) +
              " character(s)");
  // Decides between tutorial and level choice and sets _level, both of which PlayGame reads later.
  SetLevelInfoForDiffuculty();
  UpdateOrangeCountText();
  UltimatePowerLabel::Apply(_weaponTecniqueUI.Get(), "MenuManager");
  MakeRosterCopies();
  ChangeCharacter();
  SetShown(_credits, false);
  panel::SetText(_creditsInfoText, "Settings");
  OpenMainPanel();
  SetShown(_cheatPanel, developmentOverlay);
  // Switched on here so that the fade FirstFrame starts has an active object to run on.
  if (UIFader* fader = _uIfader.Get()) fader->gameObject().SetActive(true);
  OfferOfflineReward();
}

void MenuManager::FirstFrame() {
  CheckInternet();
  // The second flag keeps the automatic battle from being queued twice. This path returns before
  // the fade-in, and firstLaunchStart_ makes PlayGame leave out the fade-out to match.
  if (_isFirstLaunchAutoStart && !_hasQueuedAutoStart) {
    _hasQueuedAutoStart = true;
    firstLaunchStart_ = true;
    StartSequence(FirstLaunchStart());
    return;
  }
  if (UIFader* fader = _uIfader.Get())
    fader->Fade(UIFader::FADE::FadeIn, kFadeInDuration, kFadeInDelay);
}

void MenuManager::CheckInternet() {
  const VTrackingManager* tracking = VTrackingManager::Instance;
  const bool required = tracking && tracking->enable_require_internet;
  // Without a tracking manager, or with its requirement off, the dialog is hidden whatever the
  // connection; the same call closes it once the connection is back.
  SetShown(_noInternetConnectionDialog, required && !InternetReachability::IsReachable());
}

// ---- playing ---------------------------------------------------------------------

void MenuManager::PlayGame() {
  PlaySound(kStartSound);
  const PlayerControl* shown = _playerControl.Get();
  // With an index outside the roster, the fighter chosen earlier stays in GlobalVariables.
  if (_characterInd >= 0 && _characterInd < static_cast<int>(rosterTemplates_.size()))
    GlobalVariables::_player = rosterTemplates_[static_cast<std::size_t>(_characterInd)];
  // Level 0 stands for the tutorial; playable levels start at 1.
  GlobalVariables::_level = tutorialMode_ ? 0 : _level;
  GlobalVariables::_tutorial = tutorialMode_;
  if (shown) DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, shown->_id);
  if (UIFader* fader = _uIfader.Get()) {
    fader->gameObject().SetActive(true);
    if (!firstLaunchStart_) fader->Fade(UIFader::FADE::FadeOut, kFadeOutDuration, 0);
  }
  // Drops a load that is still waiting, so pressing play twice restarts the delay instead of
  // loading the level twice.
  CancelInvoke(kLoadLevel);
  Invoke(kLoadLevel, kLoadLevelDelay, [this] { loadLevel(); });
}

void MenuManager::loadLevel() {
  if (!world().LoadScene(std::string(kLevelScene)))
    Log::Error("[MenuManager] no scene \"" + std::string(kLevelScene) + "\" to load");
}

// ---- the balance -----------------------------------------------------------------

void MenuManager::SetOrangeCount(int count, std::string_view source) {
  // Adds count to the balance rather than replacing it; a negative count spends. From 100, a count
  // of -30 stores 70 and is tracked as a spend of 30.
  _orangeCount += count;
  DataFunctions::SaveData(Config::PP_Orange_Count, _orangeCount);
  UpdateOrangeCountText();
  PlaySound(kStartSound);
  // Comes after the balance has changed, because the event reports _orangeCount as the balance
  // afterwards.
  TrackCurrency(count, source);
}

void MenuManager::TrackCurrency(int count, std::string_view source) {
  VTrackingManager* tracking = VTrackingManager::Instance;
  // A change of 0 is neither an earning nor a spending, so it sends no event.
  if (count == 0 || !tracking) return;
  tracking->SetContextGold(_orangeCount);
  if (count > 0) {
    tracking->Track(TEvent::CurrencyEarn, TParams::New()
                                              .Set(TParam::Amount, count)
                                              .Set(TParam::Source, source)
                                              .Set(TParam::BalanceAfter, _orangeCount));
    return;
  }
  // Spending is reported as a positive amount, hence the minus sign, and source fills both the
  // sink and the item.
  tracking->Track(TEvent::CurrencySpend, TParams::New()
                                             .Set(TParam::Amount, -count)
                                             .Set(TParam::Sink, source)
                                             .Set(TParam::ItemId, source)
                                             .Set(TParam::BalanceAfter, _orangeCount));
}

void MenuManager::UpdateOrangeCountText() {
  panel::SetText(_orangeCountText, std::to_string(_orangeCount));
}

// ---- small helpers ---------------------------------------------------------------

void MenuManager::PlaySound(std::string_view name) {
  if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX(name);
}

void MenuManager::SetShown(const Handle<GameObject>& object, bool shown) {
  // An empty handle is passed over, which lets MenuStart hand in the optional cheat panel
  // unchecked.
  if (GameObject* found = object.Get()) found->SetActive(shown);
}

}  // namespace kf
