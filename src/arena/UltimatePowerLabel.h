#pragma once
// The weapon-technique upgrade is sold as the ultimate's power: its row on the
// upgrade panels is retitled "Ultimate Power" wherever its title says weapon
// or technique, without touching the row's value and price.
#include <string_view>

namespace kf {

class GameObject;
class UpgradeUI;

class UltimatePowerLabel {
 public:
  static constexpr std::string_view NewLabel = "Ultimate Power";

  // `caller` names the screen in the log lines.
  static void Apply(const UpgradeUI* ui, std::string_view caller);
  static bool TryRename(GameObject& root, const UpgradeUI& ui, std::string_view caller);
  static bool IsWeaponTitle(std::string_view value);
};

}  // namespace kf
