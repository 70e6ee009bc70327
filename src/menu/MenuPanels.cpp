// The menu's buttons and its smaller panels: the upgrade panel of the fighter
// shown, the settings panel, the privacy and terms pages and the development
// level overlay; the popups' buttons are wired here with the rest.
#include <algorithm>
#include <optional>
#include <string>

#include "menu/MenuManager.h"
#include "platform/core/InvariantParse.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/services/WebPage.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/PlayerUpgradePanel.h"
#include "progression/StoredKeys.h"
#include "screens/PanelWidgets.h"

namespace kf {
namespace {

// Anything past the third character is cut off before the input is parsed.
constexpr std::size_t kCheatInputLength = 3;

// The handlers the menu's buttons are wired to by name.
struct Handler {
  // Compared with a button's onClick text as a whole, so the argument belongs to the name:
  // "SelectLevel(-1)" and "SelectLevel(1)" are two separate entries.
  std::string_view name;
  void (*call)(MenuManager&);
};
// A button whose onClick matches no entry here gets no listener from BindButtons and no message
// either, so a new button in the scene template needs its entry added. "CheatSetLevel" leads to
// CheatSubmit, because the level has to be parsed from the typed text first.
constexpr Handler kHandlers[] = {
    {"PlayGame", [](MenuManager& menu) { menu.PlayGame(); }},
    {"SelectLevel(-1)", [](MenuManager& menu) { menu.SelectLevel(-1); }},
    {"SelectLevel(1)", [](MenuManager& menu) { menu.SelectLevel(1); }},
    {"ChangeDifficulty(-1)", [](MenuManager& menu) { menu.ChangeDifficulty(-1); }},
    {"ChangeDifficulty(1)", [](MenuManager& menu) { menu.ChangeDifficulty(1); }},
    {"SelectChar(-1)", [](MenuManager& menu) { menu.SelectChar(-1); }},
    {"SelectChar(1)", [](MenuManager& menu) { menu.SelectChar(1); }},
    {"OpenHeroPanel", [](MenuManager& menu) { menu.OpenHeroPanel(); }},
    {"OpenMainPanel", [](MenuManager& menu) { menu.OpenMainPanel(); }},
    {"OnEquipHero", [](MenuManager& menu) { menu.OnEquipHero(); }},
    {"UnlockCharacter", [](MenuManager& menu) { menu.UnlockCharacter(); }},
    {"OpenCloseCreditMenu", [](MenuManager& menu) { menu.OpenCloseCreditMenu(); }},
    {"PrivacyURL", [](MenuManager& menu) { menu.PrivacyURL(); }},
    {"TermsURL", [](MenuManager& menu) { menu.TermsURL(); }},
    {"CheatSetLevel", [](MenuManager& menu) { menu.CheatSubmit(); }},
    {"ShowGiftPopup", [](MenuManager& menu) { menu.ShowGiftPopup(); }},
    {"CloseGiftPopup", [](MenuManager& menu) { menu.CloseGiftPopup(); }},
    {"WatchVideoToGetGift", [](MenuManager& menu) { menu.WatchVideoToGetGift(); }},
    {"ClaimOfflineReward", [](MenuManager& menu) { menu.ClaimOfflineReward(); }},
    {"WatchVideoToGetOffline", [](MenuManager& menu) { menu.WatchVideoToGetOffline(); }},
    {"CloseOfflinePopup", [](MenuManager& menu) { menu.CloseOfflinePopup(); }},
};

}  // namespace

void MenuManager::BindButtons() {
  // The whole scene's buttons, hidden panels' too.
  std::vector<Button*> buttons;
  // The search starts at the scene's root, not at this object, and the true argument takes in
  // inactive objects; without it the buttons of panels that start hidden would stay unwired.
  transform().root().gameObject().GetComponentsInChildren(buttons, true);
  // The listener keeps a copy of the function pointer and the raw `this`, so the menu manager has
  // to outlive the clicks on these buttons.
  for (Button* button : buttons)
    for (const Handler& handler : kHandlers)
      if (button->onClick == handler.name)
        button->AddListener(std::string(handler.name),
                            [this, call = handler.call] { call(*this); });
  // The buy buttons belong to the upgrade panel, which wires them itself; asking for the panel
  // here also creates it.
  if (UpgradePanel* upgrades = Upgrades()) upgrades->BindBuyButtons();
}

// ---- the upgrade panel -----------------------------------------------------------

UpgradePanel* MenuManager::Upgrades() {
  // Built on the first request and kept in upgrades_ from then on. Should none be made, the
  // pointer stays null and the next call tries again, which is why callers test the result.
  if (upgrades_) return upgrades_.get();
  UpgradeScreenOptions options;
  options.showsComboCount = true;
  // The panel keeps no balance of its own: it asks for _orangeCount whenever it needs it and pays
  // through SetOrangeCount, so the menu's number stays the one that counts.
  options.balance = [this] { return _orangeCount; };
  options.setOrangeCount = [this](int count, std::string_view source) {
    SetOrangeCount(count, source);
  };
  upgrades_ = MakePlayerUpgradePanel({.nameText = _playerName,
                                      .health = _healthUI,
                                      .weaponTecnique = _weaponTecniqueUI,
                                      .punch = _punchPowerUI,
                                      .kick = _kickPowerUI,
                                      .comboText = _comboText,
                                      .group = _upgradePanelGroup},
                                     std::move(options), _playerControl);
  return upgrades_.get();
}

void MenuManager::ActiveDeactiveUpgradeButtons(bool on) {
  if (UpgradePanel* upgrades = Upgrades()) upgrades->ActiveDeactiveUpgradeButtons(on);
}

// ---- settings and web pages -------------------------------------------------

void MenuManager::OpenCloseCreditMenu() {
  PlaySound(kSelectSound);
  // One button both opens and closes the panel, by flipping its present active state; a scene
  // without the panel only plays the sound.
  if (GameObject* credits = _credits.Get()) credits->SetActive(!credits->activeSelf());
}

void MenuManager::PrivacyURL() {
  OpenWebPage("[MenuManager]", "privacy policy", WebAddresses::Configured().privacyPolicy);
}

void MenuManager::TermsURL() {
  OpenWebPage("[MenuManager]", "terms of use", WebAddresses::Configured().termsOfUse);
}

// ---- the development level overlay -----------------------------------------------

void MenuManager::CheatSubmit() {
  // With input "1234" this keeps "123", which is also what the text shows afterwards. Shorter or
  // empty input passes through substr unchanged.
  const std::string input = _cheatLevelInput.substr(0, kCheatInputLength);
  panel::SetText(_cheatInputText, input);
  // Text that is not a number ends here with an error line and leaves the stored level as it was.
  const std::optional<std::int32_t> level = ParseInvariantInt32(input);
  if (!level) {
    Log::Error("[MenuManager] CHEAT: input không phải số — '" + input + "'");
    return;
  }
  CheatSetLevel(*level);
}

void MenuManager::CheatSetLevel(int level) {
  // Typing 0 stores level 1, and a number above Config::CityTotalLevel stores that last level.
  level = std::clamp(level, 1, Config::CityTotalLevel);
  // Saved under the key of the difficulty now chosen, so the other difficulties keep their
  // progress. The save comes before the level info is set up again, and the log line prints
  // _lastLevel as it stands after both.
  DataFunctions::SaveData(StoredKeys::OpenedLevel(_diffuculty), level);
  SetLevelInfoForDiffuculty();
  Log::Info("[MenuManager] CHEAT: set level " + std::to_string(level) + " (difficulty " +
            std::string(Config::Diffuculties[static_cast<std::size_t>(_diffuculty)]) +
            "), _lastLevel = " + std::to_string(_lastLevel));
}

}  // namespace kf
