#pragma once
// The upgrade panel of a screen that shows the player's fighter: the main
// menu's and the level-complete screen's. The fighter is read from the
// screen's own field at each use (the menu swaps it as the player browses),
// its stats are worked out again after each purchase, and the purchases are
// reported to the analytics manager. The rest of `options` is the screen's.
#include <memory>

#include "platform/scene/Object.h"
#include "progression/UpgradePanel.h"

namespace kf {

class PlayerControl;

// `player`: the screen's field, which outlives the panel the screen owns.
std::unique_ptr<UpgradePanel> MakePlayerUpgradePanel(UpgradePanelWidgets widgets,
                                                     UpgradeScreenOptions options,
                                                     const Handle<PlayerControl>& player);

}  // namespace kf
