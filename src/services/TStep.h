/*
 * Numbers the steps in separate ranges, 1 to 3, 10 to 13, 20 and 21, 30 and 40, so a step added in
 * a gap leaves the other ids unchanged.
 */
#pragma once
// Ids of the first-time-user-experience steps, sent as ftue_step.
namespace kf {

struct TStep {
  static constexpr int Tutorial1 = 1;
  static constexpr int Tutorial2 = 2;
  static constexpr int Tutorial3 = 3;
  static constexpr int ForcePunchStart = 10;
  static constexpr int ForcePunchDone = 11;
  static constexpr int ForceUltStart = 12;
  static constexpr int ForceUltDone = 13;
  static constexpr int FirstUltimate = 20;
  static constexpr int FirstWeapon = 21;
  static constexpr int FirstUpgradeFree = 30;
  static constexpr int FtueComplete = 40;
};

}  // namespace kf
