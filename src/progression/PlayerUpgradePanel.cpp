/*
 * Sets the three options that tie an upgrade panel to a PlayerControl, replacing what the screen
 * put there, and passes the others on.
 */
#include "progression/PlayerUpgradePanel.h"

#include <utility>

#include "fighters/PlayerControl.h"
#include "services/VTrackingUpgradeReports.h"

namespace kf {
namespace {

// Shared by all panels made here; it lives as long as the process, so the pointer stays valid.
VTrackingUpgradeReports upgradeReports;

}  // namespace

std::unique_ptr<UpgradePanel> MakePlayerUpgradePanel(UpgradePanelWidgets widgets,
                                                     UpgradeScreenOptions options,
                                                     const Handle<PlayerControl>& player) {
  // Captures the field, not the fighter in it.
  options.fighter = [&player] { return UpgradeFighterOf(player.Get()); };
  options.recomputeFighterStats = [&player] {
    if (PlayerControl* fighter = player.Get()) fighter->SetValues();
  };
  options.tracking = &upgradeReports;
  return std::make_unique<UpgradePanel>(std::move(widgets), std::move(options));
}

}  // namespace kf
