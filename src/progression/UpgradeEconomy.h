#pragma once
// Upgrade price and cap, and the game's other remote tuning values. Each
// accessor reads the analytics manager's current value at the moment of use,
// answers a fixed fallback when there is no manager, and replaces an invalid
// remote value (with an error line).
namespace kf {

class UpgradeEconomy {
 public:
  // upgrade_price_growth; 0 without the manager. A negative growth would make
  // prices negative and a purchase add oranges: it counts as 0.
  static float Growth();
  // upgrade_max_count; Config::MaximumUpgradeCount without the manager, and
  // in place of a negative remote cap.
  static int MaxUpgradeCount();
  // (growth × count + 1) × base in single precision, then whole oranges.
  static int GetPrice(int basePrice, int upgradeCount);

  static float GetLevelValuesMultiplier();
  static float GetBossLevelHpMult();
  static float GetBossLevelDmgMult();
  static float GetChapterRewardMult();
  static float GetTutorialRageMult();
  static float GetUltDivisor();
  static int GetInterStartLevel();
  static int GetInterFailMinLevel();
  static int GetRatePopupLevel();
  // 1 outside the tutorial; in it 0 before the third tutorial level, else GetTutorialRageMult.
  static float GetRageGainMult();
};

}  // namespace kf
