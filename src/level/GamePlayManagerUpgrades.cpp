// The upgrade screen of the level-complete panel: the played fighter's stats
// and prices, bought with the level's balance. It differs from the main
// menu's in feeding the tutorial's forced upgrade.
#include <optional>

#include "fighters/PlayerControl.h"
#include "level/ForcedUpgradeFlow.h"
#include "level/GamePlayManager.h"
#include "progression/UpgradePanel.h"
#include "progression/UpgradeUI.h"
#include "screens/GamePlayMenu.h"
#include "services/VTrackingUpgradeReports.h"

namespace kf {
namespace {

VTrackingUpgradeReports upgradeReports;

}  // namespace

GamePlayManager::GamePlayManager(GameObject& owner) : FighterScene(owner) {}
GamePlayManager::~GamePlayManager() = default;

UpgradePanel* GamePlayManager::UpgradeScreen() {
  if (upgradePanel_) return upgradePanel_.get();
  if (!_healthUI && !_weaponTecniqueUI && !_punchPowerUI && !_kickPowerUI) return nullptr;
  UpgradePanelWidgets widgets;
  widgets.nameText = _playerName;
  widgets.health = _healthUI;
  widgets.weaponTecnique = _weaponTecniqueUI;
  widgets.punch = _punchPowerUI;
  widgets.kick = _kickPowerUI;
  UpgradeScreenOptions options;
  options.feedsForcedUpgrade = true;
  options.balance = [this] { return _totalOranges; };
  options.setOrangeCount = [this](int count, std::string_view source) {
    SetOrangeCount(count, source);
  };
  options.fighter = [this] { return UpgradeFighterOf(_playerControl.Get()); };
  options.recomputeFighterStats = [this] {
    if (PlayerControl* player = _playerControl.Get()) player->SetValues();
  };
  options.forcedUpgradeRunning = [] { return ForcedUpgradeFlow::IsForcing(); };
  options.notifyForcedUpgrade = [this](UpgradeStat stat) {
    ForcedUpgradeFlow::NotifyUpgraded(this, stat == UpgradeStat::Punch
                                                ? ForcedUpgradeFlow::Target::PunchPower
                                                : ForcedUpgradeFlow::Target::WeaponTecnique);
  };
  options.tracking = &upgradeReports;
  upgradePanel_ = std::make_unique<UpgradePanel>(std::move(widgets), std::move(options));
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
