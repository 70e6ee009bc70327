#pragma once
// The menu scene "Menu": the stage where the roster's fighters are shown, the
// sound player and the menu manager, and the screens (balance, level and
// difficulty choice, the hero panel with the upgrade rows, settings, the
// no-internet dialog and the fader), read from the scene template
// "scenes/Menu".
#include <string_view>

namespace kf {

class MenuManager;
class World;

constexpr std::string_view kMenuSceneName = "Menu";
constexpr std::string_view kMenuSceneTemplate = "scenes/Menu";

// Makes every component type the menu's templates name known, and registers
// the scene's builder with `world`.
void RegisterMenuScene(World& world);

// Builds the scene into `world` at once; the menu manager, or null when the
// scene template is missing.
MenuManager* BuildMenuScene(World& world);

}  // namespace kf
