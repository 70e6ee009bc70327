#pragma once
// The upgrade panel's handlers, shared by the main menu's upgrade screen and
// the level-complete screen. Each screen owns one panel and hands it what is
// its own: its widgets, its balance and how it changes it, the fighter shown,
// and the few things only it does (UpgradeScreenOptions).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Object.h"
#include "progression/UpgradeStat.h"

namespace kf {

class CanvasGroup;
class PlayerControl;
class Text;
class UpgradeUI;

// The fighter as the panel needs it: id, name, authored base prices and the
// upgraded stats it computed from its stored counts.
struct UpgradeFighter {
  int id = 0;
  std::string name;
  int _healthUpPrice = 0;
  int _weaponTecUpPrice = 0;
  int _punchUpgradePrice = 0;
  int _kickUpgradePrice = 0;
  float _healthU = 0;
  float _weaponTecniqueU = 0;
  float _punchPowerU = 0;
  float _kickPowerU = 0;
  int comboCount = 0;  // punch attack sets plus kick attack sets

  int BasePrice(UpgradeStat stat) const;
  float UpgradedStat(UpgradeStat stat) const;
};

// The panel's view of a fighter template (nothing for none).
std::optional<UpgradeFighter> UpgradeFighterOf(const PlayerControl* player);

// The reports of a purchase; the analytics manager delivers them.
class UpgradeTracking {
 public:
  virtual ~UpgradeTracking() = default;
  virtual void CurrencyInsufficient(int needed, int balance, std::string_view sink,
                                    std::string_view itemId) = 0;
  virtual void Upgrade(std::string_view stat, int countAfter, int price, bool isMaxed,
                       bool isForced, int characterId) = 0;
  virtual void UpgradeTotal(int total) = 0;  // user attribute upgrade_total
  virtual void FirstUpgradeFree() = 0;       // first-time step 30, "done"
};

struct UpgradePanelWidgets {
  Handle<Text> nameText;
  Handle<UpgradeUI> health, weaponTecnique, punch, kick;
  Handle<Text> comboText{};     // main menu
  Handle<CanvasGroup> group{};  // main menu, dimmed for fighters not owned
  // (The two are empty unless given, so the level-complete screen leaves them out.)

  Handle<UpgradeUI> Row(UpgradeStat stat) const;
};

// Everything in which the two screens differ, and the screen's own pieces.
struct UpgradeScreenOptions {
  // Main menu: the combo count line.
  bool showsComboCount = false;
  // Level-complete screen: purchases feed the tutorial's forced upgrade, count
  // as forced while it runs, and the first free one sends its first-time step.
  bool feedsForcedUpgrade = false;

  std::function<int()> balance;  // _orangeCount / _totalOranges
  std::function<void(int count, std::string_view source)> setOrangeCount;
  std::function<std::optional<UpgradeFighter>()> fighter;  // the fighter shown
  std::function<void()> recomputeFighterStats;
  std::function<bool()> forcedUpgradeRunning;            // level only
  std::function<void(UpgradeStat)> notifyForcedUpgrade;  // level only: punch, weapon technique
  UpgradeTracking* tracking = nullptr;
};

class UpgradePanel {
 public:
  UpgradePanel(UpgradePanelWidgets widgets, UpgradeScreenOptions options);
  // Bound buttons call back into the panel, so it stays where it was made.
  UpgradePanel(const UpgradePanel&) = delete;
  UpgradePanel& operator=(const UpgradePanel&) = delete;

  void FillUpgradeUI();
  void CheckUpgradeCounts();
  void ApplyUpgradeStatUI(UpgradeUI* row, const std::string& key, int basePrice);
  void UpgradeHealth() { Buy(UpgradeStat::Health); }
  void UpgradePunchPower() { Buy(UpgradeStat::Punch); }
  void UpgradeKickPower() { Buy(UpgradeStat::Kick); }
  void UpgradeWeaponTecnique() { Buy(UpgradeStat::WeaponTecnique); }
  bool NotEnoughOranges(int price, std::string_view sink, std::string_view itemId);
  void UpgradePlayer(const std::string& key, int value, int price, std::string_view sink,
                     std::string_view stat);
  void TrackUpgrade(std::string_view stat, int countAfter, int price);
  // Main menu: buy buttons shown and the panel bright only for an owned fighter.
  void ActiveDeactiveUpgradeButtons(bool on);

  // Adds the four buy handlers to the rows' buttons, under their own names.
  // The screen that owns the panel owns the buttons too, and outlives neither.
  void BindBuyButtons();

 private:
  void Buy(UpgradeStat stat);
  void FillRow(UpgradeStat stat, const UpgradeFighter& fighter);

  UpgradePanelWidgets widgets_;
  UpgradeScreenOptions options_;
};

}  // namespace kf
