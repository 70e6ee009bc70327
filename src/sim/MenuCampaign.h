#pragma once
// Levels played one after another through the main menu, as a player plays
// them: the menu scene is built, its buttons choose the difficulty, the
// fighter and the level and press play, the autopilot plays the level, and
// the level-complete or game-over screen goes back to the menu. Between
// levels the autopilot may spend its oranges on upgrades in the menu,
// cheapest first, so that a campaign shows the economy at work. A level lost
// is played again from the menu, a few times at most.
#include <functional>
#include <optional>
#include <string>

#include "platform/services/AdMediationSettings.h"
#include "sim/HeadlessLevelRun.h"

namespace kf {

struct MenuCampaignOptions {
  HeadlessLevelOptions play;  // difficulty, skill, seed and time limit of every level
  int fighterId = 0;          // chosen in the roster; it must be owned
  int firstLevel = 1;
  int lastLevel = 1;
  bool buyUpgrades = false;
  int triesPerLevel = 3;  // a lost level is played again up to this many times in all
  const AdMediationSettings* ads = nullptr;  // the simulated ad service's, or no ads
};

struct MenuLevelRun {
  int level = 0;
  int attempt = 1;  // the first try, the second, ...
  HeadlessLevelResult run;
  int upgradesBought = 0;  // in the menu before this level
  int orangesSpent = 0;
  int fightersOwned = 0;  // in the roster when the level was chosen
};

// A save that has not finished the tutorial is first moved past it (the menu
// would offer the tutorial's battles instead of levels); true when it was.
bool SkipTutorialForLevels();

class Application;
class HeadlessAds;
class MenuManager;
class World;

// One level chosen with the buttons of the menu standing in `world` (the
// fighter shown and equipped, upgrades bought when asked, the difficulty and
// the level) and played to its end, back on the way to the menu. The problem
// that stopped it, or nothing; `record` holds the run.
std::optional<std::string> PlayLevelFromMenu(World& world, Application& app, MenuManager& menu,
                                             const MenuCampaignOptions& options, int level,
                                             HeadlessAds* ads, MenuLevelRun& record,
                                             const LevelFrameObserver& observer = {});

// Plays the levels in turn; `report` hears of each as it ends. The problem
// that stopped the campaign (a level not opened yet, a fighter not owned, a
// scene that cannot be built), or nothing.
std::optional<std::string> RunCampaignFromMenu(
    const MenuCampaignOptions& options, const std::function<void(const MenuLevelRun&)>& report);

}  // namespace kf
