#pragma once
// The upgrade screens' reports, delivered through the analytics manager
// (skipped while there is none).
#include "progression/UpgradePanel.h"

namespace kf {

class VTrackingUpgradeReports final : public UpgradeTracking {
 public:
  void CurrencyInsufficient(int needed, int balance, std::string_view sink,
                            std::string_view itemId) override;
  void Upgrade(std::string_view stat, int countAfter, int price, bool isMaxed, bool isForced,
               int characterId) override;
  void UpgradeTotal(int total) override;
  void FirstUpgradeFree() override;
};

}  // namespace kf
