#pragma once
// Which source folder may include which: a folder includes the engine layer
// and only the folders it builds on. One row per folder. A folder that must
// call up into one it may not include declares a small interface of its own
// that the higher one implements (a fighter's scene is the level).
#include <string_view>

namespace kf::test {

struct IncludeRule {
  std::string_view folder;
  std::string_view mayInclude;  // folder names, separated by blanks
  std::string_view why;
};

inline constexpr IncludeRule kIncludeRules[] = {
    {"platform", "",
     "the engine layer and the stand-ins for outside services: no game code at all"},
    {"progression", "services fighters level",
     "the stores, constants and economy stand alone; the roster and milestones build on the "
     "player's control, the level's outcome and analytics"},
    {"services", "progression", "analytics and ads build on the stored player data and economy"},
    {"audio", "progression", "the sound and music players build on the stored sound switches"},
    {"fighters", "progression arena",
     "fighters build on the stored upgrades and the economy, hold weapons and lift and break "
     "props; the level is reached only through the fighter's scene"},
    {"arena", "fighters level progression screens audio",
     "weapons, props, pickups, rage and camera build on fighters, the level's set-up and "
     "outcome, the stores, the hint pointer and the sound player"},
    {"level", "fighters arena progression screens startup services audio",
     "the level builds and runs fighters, owns the camera, rage meter, HUD, panels, the rate "
     "prompt and sound players, and reports to analytics"},
    {"screens", "fighters level progression services audio",
     "the HUD, menus and popups build on the level, the player's control, the stores, "
     "analytics and ads, and sounds"},
    {"menu", "fighters arena level progression screens startup services audio",
     "the main menu builds on the player's fighters, the ultimate's label, the level's loop "
     "rule (a loop level shows its map's chapter picture), the economy, the in-level menus, "
     "the gift and offline popups it shares with the level screens, analytics and sounds"},
    {"startup", "progression screens services",
     "splash, gift, notifications and the rate prompt build on the stores, the hint pointer "
     "and analytics; the menu and the level screens build on their popups"},
    {"sim", "fighters arena level progression screens menu startup services audio",
     "the autopilot and the headless runner play the whole game from above it"},
    {"desktop", "fighters arena level progression screens menu startup services audio sim",
     "the desktop front end shows the whole game from above it"},
};

}  // namespace kf::test
