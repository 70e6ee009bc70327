#pragma once
// The four upgradable stats and, per stat, its count key field and the names
// its purchase reports under.
#include <array>
#include <string_view>

#include "progression/Config.h"

namespace kf {

enum class UpgradeStat { Health, WeaponTecnique, Punch, Kick };

struct UpgradeStatInfo {
  UpgradeStat stat;
  std::string_view countField;  // key suffix after the fighter id
  std::string_view sink;        // where the oranges went
  std::string_view itemId;      // also the stat's name in the upgrade report
};

// In the order the rows are checked: health, weapon technique, punch, kick.
inline constexpr std::array<UpgradeStatInfo, 4> kUpgradeStats = {{
    {UpgradeStat::Health, Config::PP_CharacterHealthUpgradeCount, "upg_health", "health"},
    {UpgradeStat::WeaponTecnique, Config::PP_CharacterWeaponTecniqueUpgradeCount, "upg_weptec",
     "weptec"},
    {UpgradeStat::Punch, Config::PP_CharacterPunchPowerUpgradeCount, "upg_punch", "punch"},
    {UpgradeStat::Kick, Config::PP_CharacterKickPowerUpgradeCount, "upg_kick", "kick"},
}};

inline const UpgradeStatInfo& InfoOf(UpgradeStat stat) {
  return kUpgradeStats[static_cast<int>(stat)];
}

}  // namespace kf
