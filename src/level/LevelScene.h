#pragma once
// The level scene "Level": the street with its camera rig, sound and music
// players, colour effect, spawn point, outcome panels and hero showcase, read
// from the scene template "scenes/Level", with the touch-control input layer
// and, last, the level manager, which then builds the level from the hand-off.
// A level whose layout cannot be loaded leaves the manager's levelReady() false.
#include <string_view>

namespace kf {

class GamePlayManager;
class World;

constexpr std::string_view kLevelSceneName = "Level";
constexpr std::string_view kLevelSceneTemplate = "scenes/Level";

// Makes every component type the level scene's templates name known, and
// registers the scene's builder with `world`.
void RegisterLevelScene(World& world);

// Builds the scene into `world` at once (the builder RegisterLevelScene
// registers); the level manager, or null when the scene template is missing.
GamePlayManager* BuildLevelScene(World& world);

}  // namespace kf
