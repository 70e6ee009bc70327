#pragma once
// The analytics manager's remote tuning values. Each field is named like its
// remote key and starts at its built-in default; game code reads them through
// Instance at the moment of use (mostly via UpgradeEconomy), and uses fixed
// fallbacks when no manager exists. Reporting and the remote refresh come with
// the rest of the manager.
#include <cstdint>
#include <string>

namespace kf {

class VTrackingManager {
 public:
  // The first manager created becomes Instance and stays it while it lives.
  VTrackingManager();
  ~VTrackingManager();
  VTrackingManager(const VTrackingManager&) = delete;
  VTrackingManager& operator=(const VTrackingManager&) = delete;

  static VTrackingManager* Instance;

  // Shows the no-internet dialog while offline; configuration of the manager,
  // not remote-configurable.
  bool enable_require_internet = false;

  std::int32_t inter_ads_cooldown = 45;
  std::int32_t inter_ads_start_cooldown = 80;
  std::int32_t inter_start_level = 4;
  std::int32_t inter_fail_min_level = 10;
  std::int32_t rate_popup_level = 6;
  float upgrade_price_growth = 0.15f;
  std::int32_t upgrade_max_count = 40;
  std::int32_t offline_per_hour = 50;
  std::int32_t offline_cap = 1000;
  float ult_dmg_divisor = 6.0f;
  float tutorial_rage_mult = 3.0f;
  float level_values_multiplier = 0.06f;
  float boss_level_hp_mult = 1.3f;
  float boss_level_dmg_mult = 1.5f;
  float chapter_reward_mult = 3.0f;
  std::string character_milestones = "5:1,10:2,20:4,35:7,50:5";
};

}  // namespace kf
