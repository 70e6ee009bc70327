// The upgrade screen of the level-complete panel: the played fighter's stats
// and prices, bought with the level's balance. It differs from the main
// menu's in feeding the tutorial's forced upgrade.
#include <utility>

#include "level/ForcedUpgradeFlow.h"
#include "level/GamePlayManager.h"
#include "progression/PlayerUpgradePanel.h"
#include "progression/UpgradeUI.h"
#include "screens/GamePlayMenu.h"

namespace kf {

GamePlayManager::GamePlayManager(GameObject& owner) : FighterScene(owner) {}
GamePlayManager::~GamePlayManager() = default;

UpgradePanel* GamePlayManager::UpgradeScreen() {
  if (upgradePanel_) return upgradePanel_.get();
  if (!_healthUI && !_weaponTecniqueUI && !_punchPowerUI && !_kickPowerUI) return nullptr;
  UpgradeScreenOptions options;
  options.feedsForcedUpgrade = true;
  options.balance = [this] { return _totalOranges; };
  options.setOrangeCount = [this](int count, std::string_view source) {
    SetOrangeCount(count, source);
  };
  options.forcedUpgradeRunning = [] { return ForcedUpgradeFlow::IsForcing(); };
  options.notifyForcedUpgrade = [this](UpgradeStat stat) {
    ForcedUpgradeFlow::NotifyUpgraded(this, stat == UpgradeStat::Punch
                                                ? ForcedUpgradeFlow::Target::PunchPower
                                                : ForcedUpgradeFlow::Target::WeaponTecnique);
  };
  upgradePanel_ = MakePlayerUpgradePanel({.nameText = _playerName,
                                          .health = _healthUI,
                                          .weaponTecnique = _weaponTecniqueUI,
                                          .punch = _punchPowerUI,
                                          .kick = _kickPowerUI},
                                         std::move(options), _playerControl);
  return upgradePanel_.get();
}

void GamePlayManager::SetUpUpgradeScreen() {
  // No purchase of this level counts as forced until its own win forces one.
  ForcedUpgradeFlow::Reset();
  if (upgradePanel_) return;  // bound once
  if (UpgradePanel* panel = UpgradeScreen()) panel->BindBuyButtons();
}

void GamePlayManager::FillUpgradeUI() {
  if (UpgradePanel* panel = UpgradeScreen()) panel->FillUpgradeUI();
}

void GamePlayManager::CheckUpgradeCounts() {
  if (UpgradePanel* panel = UpgradeScreen()) panel->CheckUpgradeCounts();
}

GameObject* GamePlayManager::LevelCompletedMenu() {
  const GamePlayMenu* menu = _gamePlayMenu.Get();
  if (!menu || menu->_menus.size() <= GamePlayMenu::kLevelCompleted) return nullptr;
  return menu->_menus[GamePlayMenu::kLevelCompleted].Get();
}

}  // namespace kf
