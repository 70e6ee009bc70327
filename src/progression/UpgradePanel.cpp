/*
 * Shows a fighter's stats and upgrade prices and sells the upgrades. The panel keeps no fighter,
 * count or balance: each step asks the callbacks in the options and the store again, so a fighter
 * swapped by the screen appears at the next fill. A press bound by BindBuyButtons reaches Buy,
 * which works out the price and checks the balance; UpgradePlayer then charges, saves, refreshes
 * and reports. Missing widgets and callbacks are tolerated, some with an error line.
 */
#include "progression/UpgradePanel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/StoredKeys.h"
#include "progression/UpgradeEconomy.h"
#include "progression/UpgradeUI.h"
#include "services/VTrackingManager.h"

namespace kf {

namespace {

// KeyCatalog lists the same text as an integer of the plain store, so the two must stay equal.
constexpr std::string_view kTrackedFirstUpgrade = "tracked_first_upgrade";

// Measured in the stat's own units, before the tenfold display of weapon technique. The 1 at the
// end serves only a value outside the enum and keeps FillRow from dividing by 0.
float FullBar(UpgradeStat stat) {
  switch (stat) {
    case UpgradeStat::Health:
      return Config::MaximumPlayerHealth;
    case UpgradeStat::WeaponTecnique:
      return Config::MaximumPlayerWeaponTecnique;
    case UpgradeStat::Punch:
      return Config::MaximumPlayerPunchPower;
    case UpgradeStat::Kick:
      return Config::MaximumPlayerKickPower;
  }
  return 1.0f;
}

// Weapon technique is shown ten times larger than it counts.
float Shown(UpgradeStat stat, float value) {
  return stat == UpgradeStat::WeaponTecnique ? value * 10.0f : value;
}

}  // namespace

// The price before growth; UpgradeEconomy::GetPrice turns it into the price at a given count.
int UpgradeFighter::BasePrice(UpgradeStat stat) const {
  switch (stat) {
    case UpgradeStat::Health:
      return _healthUpPrice;
    case UpgradeStat::WeaponTecnique:
      return _weaponTecUpPrice;
    case UpgradeStat::Punch:
      return _punchUpgradePrice;
    case UpgradeStat::Kick:
      return _kickUpgradePrice;
  }
  return 0;
}

float UpgradeFighter::UpgradedStat(UpgradeStat stat) const {
  switch (stat) {
    case UpgradeStat::Health:
      return _healthU;
    case UpgradeStat::WeaponTecnique:
      return _weaponTecniqueU;
    case UpgradeStat::Punch:
      return _punchPowerU;
    case UpgradeStat::Kick:
      return _kickPowerU;
  }
  return 0;
}

// Gives an empty handle for a value outside the enum, so callers test Get() before using the row.
Handle<UpgradeUI> UpgradePanelWidgets::Row(UpgradeStat stat) const {
  switch (stat) {
    case UpgradeStat::Health:
      return health;
    case UpgradeStat::WeaponTecnique:
      return weaponTecnique;
    case UpgradeStat::Punch:
      return punch;
    case UpgradeStat::Kick:
      return kick;
  }
  return {};
}

UpgradePanel::UpgradePanel(UpgradePanelWidgets widgets, UpgradeScreenOptions options)
    : widgets_(std::move(widgets)), options_(std::move(options)) {}

void UpgradePanel::FillUpgradeUI() {
  // A screen that set no fighter callback is treated like one that has no fighter at the moment.
  const auto fighter = options_.fighter ? options_.fighter() : std::nullopt;
  if (!fighter) {
    Log::Error("[UpgradeUI] no fighter to show — upgrade panel left as it was");
    return;
  }
  if (Text* name = widgets_.nameText.Get()) name->text = fighter->name;
  for (const UpgradeStatInfo& info : kUpgradeStats) FillRow(info.stat, *fighter);
  if (options_.showsComboCount)
    if (Text* combos = widgets_.comboText.Get())
      combos->text = std::to_string(fighter->comboCount) + " Combos";
  CheckUpgradeCounts();
}

void UpgradePanel::FillRow(UpgradeStat stat, const UpgradeFighter& fighter) {
  UpgradeUI* row = widgets_.Row(stat).Get();
  if (!row) {
    Log::Error("[UpgradeUI] the " + std::string(InfoOf(stat).itemId) + " row is missing");
    return;
  }
  // The raw value feeds the bar and the scaled one the text: a weapon technique of 2.5 reads as 25
  // beside a half-full bar, because the full value of 5 is raw too.
  const float value = fighter.UpgradedStat(stat);
  if (Text* text = row->Value.Get()) text->text = OneDecimalText(Shown(stat, value));
  // 80 health over 72.5 would be about 1.1, so the fraction is held at 1.
  if (Image* bar = row->Bar.Get()) bar->fillAmount = std::clamp(value / FullBar(stat), 0.0f, 1.0f);
}

// Renews prices and buttons but leaves the stat texts and bars alone. Without a fighter it returns
// silently, unlike FillUpgradeUI and Buy.
void UpgradePanel::CheckUpgradeCounts() {
  const auto fighter = options_.fighter ? options_.fighter() : std::nullopt;
  if (!fighter) return;
  for (const UpgradeStatInfo& info : kUpgradeStats)
    ApplyUpgradeStatUI(widgets_.Row(info.stat).Get(),
                       StoredKeys::UpgradeCount(fighter->id, info.countField),
                       fighter->BasePrice(info.stat));
}

void UpgradePanel::ApplyUpgradeStatUI(UpgradeUI* row, const std::string& key, int basePrice) {
  if (!row) return;
  const int count = DataFunctions::GetUpgradeCount(key);
  // A cap lowered below a stored count also shows MAX: counts are never reduced.
  const bool maxed = count >= UpgradeEconomy::MaxUpgradeCount();
  if (Text* price = row->Price.Get())
    price->text = maxed ? "MAX" : std::to_string(UpgradeEconomy::GetPrice(basePrice, count));
  // This is what enforces the cap on purchases, so it must be refreshed whenever a count or the
  // fighter changes.
  if (Button* button = row->BuyButton()) button->interactable = !maxed;
}

// The button is not interactable at the cap, so the cap is not tested here.
void UpgradePanel::Buy(UpgradeStat stat) {
  const auto fighter = options_.fighter ? options_.fighter() : std::nullopt;
  if (!fighter) {
    Log::Error("[UpgradeUI] no fighter to upgrade");
    return;
  }
  const UpgradeStatInfo& info = InfoOf(stat);
  const std::string key = StoredKeys::UpgradeCount(fighter->id, info.countField);
  const int count = DataFunctions::GetUpgradeCount(key);
  // The count already bought sets the price, so the first upgrade, at count 0, costs the base
  // price whatever the growth.
  const int price = UpgradeEconomy::GetPrice(fighter->BasePrice(stat), count);
  // Must come before UpgradePlayer, which charges without looking at the balance.
  if (NotEnoughOranges(price, info.sink, info.itemId)) return;
  UpgradePlayer(key, count + 1, price, info.sink, info.itemId);
  // Health and kick purchases are never announced to the forced step. The notice goes out last,
  // when the new count is saved and the panel refreshed.
  const bool feedsForcedStep = stat == UpgradeStat::Punch || stat == UpgradeStat::WeaponTecnique;
  if (options_.feedsForcedUpgrade && feedsForcedStep && options_.notifyForcedUpgrade)
    options_.notifyForcedUpgrade(stat);
}

// True stops the purchase, and the shortage is reported on the way if tracking is possible. A
// balance equal to the price is enough: at a price of 58, 58 oranges buy and 57 do not. Without a
// balance callback the balance counts as 0, so any price above 0 is refused.
bool UpgradePanel::NotEnoughOranges(int price, std::string_view sink, std::string_view itemId) {
  const int balance = options_.balance ? options_.balance() : 0;
  if (balance >= price) return false;
  if (VTrackingManager::Instance && options_.tracking)
    options_.tracking->CurrencyInsufficient(price, balance, sink, itemId);
  return true;
}

// The value is the complete new count, not the number added, and the price comes in positive and
// is negated for setOrangeCount.
void UpgradePanel::UpgradePlayer(const std::string& key, int value, int price,
                                 std::string_view sink, std::string_view stat) {
  if (options_.setOrangeCount) options_.setOrangeCount(-price, sink);
  DataFunctions::SaveData(key, value);
  // Stands between the save and the fill: the new count is stored before the stats are worked out
  // again, and the fill then shows the new stats.
  if (options_.recomputeFighterStats) options_.recomputeFighterStats();
  FillUpgradeUI();
  CheckUpgradeCounts();
  TrackUpgrade(stat, value, price);
}

// Runs after the save, so the total includes this purchase: counts of 3, 2, 0 and 1 before it are
// reported as 7.
void UpgradePanel::TrackUpgrade(std::string_view stat, int countAfter, int price) {
  if (!VTrackingManager::Instance || !options_.tracking) return;
  const auto fighter = options_.fighter ? options_.fighter() : std::nullopt;
  if (!fighter) return;
  long long total = 0;  // four counts near the int limit must not wrap around
  for (const UpgradeStatInfo& info : kUpgradeStats)
    total += DataFunctions::GetUpgradeCount(StoredKeys::UpgradeCount(fighter->id, info.countField));
  // A screen that takes no part in the forced step, or gave no callback for it, reports its
  // purchases as not forced.
  const bool forced = options_.feedsForcedUpgrade && options_.forcedUpgradeRunning &&
                      options_.forcedUpgradeRunning();
  options_.tracking->Upgrade(stat, countAfter, price,
                             countAfter >= UpgradeEconomy::MaxUpgradeCount(), forced, fighter->id);
  // The sum is cut to the largest int before the cast, which could not hold more.
  options_.tracking->UpgradeTotal(
      static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
  PlainStore& plain = DataFunctions::Plain();
  // Reported once per plain store, as the flag is set right after. A forced purchase neither
  // reports nor sets the flag, so the first free one after it still counts; screens without
  // feedsForcedUpgrade leave the flag alone.
  if (options_.feedsForcedUpgrade && !forced && plain.GetInt(kTrackedFirstUpgrade, 0) == 0) {
    options_.tracking->FirstUpgradeFree();
    plain.SetInt(kTrackedFirstUpgrade, 1);
  }
}

// Switches the button objects themselves, which is separate from whether they can be pressed. The
// refresh at the end sets that again, so turning the buttons on leaves a row at its cap
// unpressable.
void UpgradePanel::ActiveDeactiveUpgradeButtons(bool on) {
  if (CanvasGroup* group = widgets_.group.Get()) group->alpha = on ? 1.0f : 0.75f;
  for (const UpgradeStatInfo& info : kUpgradeStats)
    if (UpgradeUI* row = widgets_.Row(info.stat).Get())
      if (GameObject* button = row->Btn.Get()) button->SetActive(on);
  CheckUpgradeCounts();
}

void UpgradePanel::BindBuyButtons() {
  const std::pair<UpgradeStat, const char*> handlers[] = {
      {UpgradeStat::Health, "UpgradeHealth"},
      {UpgradeStat::WeaponTecnique, "UpgradeWeaponTecnique"},
      {UpgradeStat::Punch, "UpgradePunchPower"},
      {UpgradeStat::Kick, "UpgradeKickPower"}};
  for (const auto& [stat, name] : handlers) {
    UpgradeUI* row = widgets_.Row(stat).Get();
    Button* button = row ? row->BuyButton() : nullptr;
    // A missing row or button costs only its own binding; the loop goes on with the others.
    if (!button) {
      Log::Error("[UpgradeUI] the " + std::string(InfoOf(stat).itemId) + " row has no buy button");
      continue;
    }
    // The listener holds this, so the panel must stay at the same address for as long as the
    // button can be pressed. The stat is copied into buy because the loop's own variable is gone
    // by then.
    button->AddListener(name, [this, buy = stat] { Buy(buy); });
  }
}

}  // namespace kf
