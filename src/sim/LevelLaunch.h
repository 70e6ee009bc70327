#pragma once
// Starting a level the way the main menu does, for every runner of whole
// levels (headless, the desktop window): the hand-off and the stored
// difficulty, the level scene loaded into a world, and the player's fighter
// handed to the autopilot when asked.
#include <string>

namespace kf {

class Application;
class Autopilot;
class GamePlayManager;
class World;

struct LevelChoice {
  int level = 1;
  bool tutorial = false;
  int difficulty = 1;  // 0 "Easy", 1 "Normal", 2 "Hard", 3 "Insane"
  std::string fighterTemplate = "fighters/Lumberjack";
};

// What the main menu does before it loads a level.
void HandOffLevel(const LevelChoice& choice);

// The main menu stands outside a headless run: leaving the level for it
// loads an empty scene "Menu", unless the world knows the real one.
void RegisterMenuStandIn(World& world);

// Registers and loads the level scene and runs the frame that builds it; the
// level manager, or null when the scene cannot be built.
GamePlayManager* LoadLevelScene(World& world, Application& app);

// The autopilot of `skill` playing the player's fighter, or null when the
// level has no fighter to play.
Autopilot* GiveToAutopilot(World& world, GamePlayManager& level, const std::string& skill);

}  // namespace kf
