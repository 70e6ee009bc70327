#include "progression/UpgradeEconomy.h"

#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/Money.h"
#include "services/VTrackingManager.h"

namespace kf {

namespace {

const VTrackingManager* Manager() { return VTrackingManager::Instance; }

// "[UpgradeEconomy] <key> <rule> (<value>) — <outcome>"
void LogGuard(std::string_view key, std::string_view rule, float value, std::string_view outcome) {
  Log::Error("[UpgradeEconomy] " + std::string(key) + " " + std::string(rule) + " (" +
             ShortestText(value) + ") — " + std::string(outcome));
}

// A value that must be above 0; 0, below or not a number gives the fallback.
float Positive(std::string_view key, float value, float fallback) {
  if (value > 0) return value;
  LogGuard(key, "<= 0", value, "fallback " + ShortestText(fallback));
  return fallback;
}

// A value that must not be below 0; below or not a number gives the replacement.
float NotNegative(std::string_view key, float value, float replacement, std::string_view outcome) {
  if (value >= 0) return value;
  LogGuard(key, "< 0", value, outcome);
  return replacement;
}

}  // namespace

float UpgradeEconomy::Growth() {
  return Manager() ? NotNegative("upgrade_price_growth", Manager()->upgrade_price_growth, 0.0f,
                                 "treated as 0")
                   : 0.0f;
}

// A negative cap would put every row at MAX and skip the tutorial's forced
// upgrade for good; 0 itself closes the upgrades without a complaint.
int UpgradeEconomy::MaxUpgradeCount() {
  constexpr int fallback = Config::MaximumUpgradeCount;
  if (!Manager()) return fallback;
  const int cap = Manager()->upgrade_max_count;
  if (cap >= 0) return cap;
  Log::Error("[UpgradeEconomy] upgrade_max_count < 0 (" + std::to_string(cap) + ") — fallback " +
             std::to_string(fallback));
  return fallback;
}

int UpgradeEconomy::GetPrice(int basePrice, int upgradeCount) {
  // Multiply, add, multiply, each rounded to single precision on its own (the
  // build never fuses them): 57.5 for base 50 at count 1 is what the players
  // have always paid 58 for.
  const float factor = Growth() * static_cast<float>(upgradeCount) + 1.0f;
  const float price = factor * static_cast<float>(basePrice);
  return RoundMoney(static_cast<double>(price));
}

float UpgradeEconomy::GetLevelValuesMultiplier() {
  constexpr float fallback = Config::LevelValuesMultiplyer;
  return Manager() ? NotNegative("level_values_multiplier", Manager()->level_values_multiplier,
                                 fallback, "fallback " + ShortestText(fallback))
                   : fallback;
}

float UpgradeEconomy::GetBossLevelHpMult() {
  return Manager() ? Positive("boss_level_hp_mult", Manager()->boss_level_hp_mult, 1.0f) : 1.0f;
}

float UpgradeEconomy::GetBossLevelDmgMult() {
  return Manager() ? Positive("boss_level_dmg_mult", Manager()->boss_level_dmg_mult, 1.0f) : 1.0f;
}

// 0 itself switches the chapter celebration off without a complaint.
float UpgradeEconomy::GetChapterRewardMult() {
  return Manager() ? NotNegative("chapter_reward_mult", Manager()->chapter_reward_mult, 0.0f,
                                 "treated as 0 (feature off)")
                   : 3.0f;
}

float UpgradeEconomy::GetTutorialRageMult() {
  return Manager() ? Positive("tutorial_rage_mult", Manager()->tutorial_rage_mult, 3.0f) : 3.0f;
}

float UpgradeEconomy::GetUltDivisor() {
  return Manager() ? Positive("ult_dmg_divisor", Manager()->ult_dmg_divisor, 6.0f) : 6.0f;
}

int UpgradeEconomy::GetInterStartLevel() { return Manager() ? Manager()->inter_start_level : 2; }
int UpgradeEconomy::GetInterFailMinLevel() {
  return Manager() ? Manager()->inter_fail_min_level : 2;
}
int UpgradeEconomy::GetRatePopupLevel() { return Manager() ? Manager()->rate_popup_level : 1; }

float UpgradeEconomy::GetRageGainMult() {
  if (!GlobalVariables::_tutorial) return 1.0f;
  if (DataFunctions::GetTutorialIndex() < 3) return 0.0f;
  return GetTutorialRageMult();
}

}  // namespace kf
