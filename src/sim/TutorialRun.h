#pragma once
// The tutorial played headless from a fresh save, as a new player meets it:
// the three tutorial levels in order and then level 1, through the real scene
// changes of the level-complete panel's next-level button. Where a win forces
// an upgrade, the runner first finds the way on locked, then buys the forced
// upgrade through its button and goes on. A lost level is played again
// through the restart button, a few times at most.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kf {

struct TutorialRunOptions {
  std::string skill = "average";  // an autopilot preset
  std::uint64_t seed = 1;
  float maxSecondsPerLevel = 600;
  int attemptsPerLevel = 3;
};

// One level scene played.
struct TutorialStep {
  std::string name;    // "tutorial1" … "tutorial3", "level1"
  std::string result;  // "win", "lose" or "timeout"
  double gameSeconds = 0;
  int orangesCollected = 0;
  int balance = 0;                     // after the win and any purchase
  std::string forced;                  // the upgrade the win forced ("PunchPower", …), or empty
  bool nextLockedWhileForced = false;  // the next-level button refused a press meanwhile
  int forcedPrice = 0;
};

struct TutorialRunResult {
  std::string error;  // empty when the run got through
  std::vector<TutorialStep> steps;
  int tutorialIndex = 0;  // "TutorialInd" afterwards
  bool punchForceDone = false;
  bool ultForceDone = false;
};

TutorialRunResult RunTutorial(const TutorialRunOptions& options);

class GamePlayManager;
class World;

// The same from a tutorial level already standing in `world` (a launch's
// menu started it): `step` runs one frame of that launch.
void PlayTutorialLevels(World& world, const std::function<void()>& step, GamePlayManager* level,
                        const TutorialRunOptions& options, TutorialRunResult& result);

}  // namespace kf
