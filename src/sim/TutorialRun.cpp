/*
 * Plays the tutorial levels and level 1 by autopilot, moving between scenes through the game's own
 * buttons. RunTutorial checks the stored tutorial index, builds a world with its first level scene
 * and starts the same loop that PlayTutorialLevels runs in a caller's world. The loop plays a
 * scene to a win, a loss or the frame limit, buys an upgrade if one is forced, then changes scene;
 * each attempt adds a step to the result. Progress lives in the game's globals and saved data, so
 * when they are read matters.
 */
#include "sim/TutorialRun.h"

#include <cmath>
#include <functional>
#include <utility>

#include "level/ForcedUpgradeFlow.h"
#include "level/GamePlayManager.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "progression/UpgradeUI.h"
#include "services/VTrackingManager.h"
#include "sim/LevelLaunch.h"
#include "sim/MenuPresses.h"

namespace kf {
namespace {

// Also the rate given to RunTutorial's clock, so limits counted in frames match game seconds: 600
// s become 36000 frames.
constexpr int kFramesPerSecond = 60;
constexpr int kTutorialLevels = 3;
// A scene change behind the fade takes about a second; ten is plenty.
constexpr long kSceneChangeFrames = 10 * kFramesPerSecond;

constexpr std::string_view kNextLevel = "NextLevel";
constexpr std::string_view kRestartLevel = "RestartLevel";
constexpr std::string_view kPause = "PauseMenu";
constexpr std::string_view kToMenu = "GoToMenu";

std::string StepName(const GamePlayManager& level) {
  if (GlobalVariables::_tutorial)
    return "tutorial" + std::to_string(DataFunctions::GetTutorialIndex());
  return "level" + std::to_string(level._currentLevel);
}

class TutorialPlay {
 public:
  TutorialPlay(const TutorialRunOptions& options, World& world, std::function<void()> step)
      : options_(options),
        world_(world),
        step_(std::move(step)),
        frameLimit_(std::lround(double(options.maxSecondsPerLevel) * kFramesPerSecond)) {}

  // Plays level scenes until level 1 is won or a level cannot be got past.
  void Run(GamePlayManager* level, TutorialRunResult& result) {
    int attempts = 0;
    while (level) {
      if (!level->levelReady()) return Fail(result, StepName(*level) + " cannot be loaded");
      if (!GiveToAutopilot(world_, *level, options_.skill))
        return Fail(result, "the player's fighter cannot be played");
      // Read before playing, so the choice below between the menu and the next level rests on how
      // this scene began, whatever the global says after the win.
      const bool tutorialLevel = GlobalVariables::_tutorial;
      TutorialStep& step = result.steps.emplace_back();
      step.name = StepName(*level);
      Play(*level, step);
      if (step.result != "win") {
        // Losses and timeouts both count. With attemptsPerLevel 3 the first two restart the level
        // and the third ends the run with an error; a win sets the count back to 0.
        if (++attempts >= options_.attemptsPerLevel)
          return Fail(result, step.name + " lost " + std::to_string(attempts) + " times");
        // A timeout leaves the level still running, so the pause menu is opened first to reach a
        // restart button.
        if (step.result == "timeout") PressShownButton(world_, kPause);
        level = ChangeScene(*level, kRestartLevel);
        continue;
      }
      attempts = 0;
      // Comes before the balance is read, so that the price is already taken off, and before the
      // next-level press, which the force keeps locked.
      if (ForcedUpgradeFlow::IsForcing()) BuyForcedUpgrade(*level, step);
      step.balance = level->_totalOranges;
      if (!tutorialLevel) {
        // The returned scene is dropped: once level 1 is won the run ends without an error, even
        // if the menu does not come.
        ChangeScene(*level, kToMenu);
        return;
      }
      level = ChangeScene(*level, kNextLevel);
    }
    Fail(result, "the next level did not load");
  }

 private:
  void Play(GamePlayManager& level, TutorialStep& step) {
    // Stands unless the loop breaks. The win is looked at first, so a frame that sets both flags
    // counts as a win.
    step.result = "timeout";
    const double startedAt = world_.time().time;
    for (long frame = 0; frame < frameLimit_; ++frame) {
      step_();
      if (level._levelCompleted) {
        step.result = "win";
        break;
      }
      if (level.gameOverShown) {
        step.result = "lose";
        break;
      }
    }
    step.gameSeconds = world_.time().time - startedAt;
    step.orangesCollected = level._collectedOranges;
  }

  // Tries the way on first (the force keeps it locked), then buys the target.
  void BuyForcedUpgrade(GamePlayManager& level, TutorialStep& step) {
    const ForcedUpgradeFlow::Target target = ForcedUpgradeFlow::ActiveTarget();
    step.forced = std::string(ForcedUpgradeFlow::TargetName(target));
    // Has to come before the purchase, while the force still holds.
    step.nextLockedWhileForced = !PressShownButton(world_, kNextLevel);
    const Handle<UpgradeUI>& row = target == ForcedUpgradeFlow::Target::PunchPower
                                       ? level._punchPowerUI
                                       : level._weaponTecniqueUI;
    Button* buy = row ? row->BuyButton() : nullptr;
    const int before = level._totalOranges;
    // A refused click leaves forcedPrice at 0; a balance going from 500 to 300 gives 200.
    if (buy && buy->Click()) step.forcedPrice = before - level._totalOranges;
  }

  // Presses the shown button wired to `handler` and steps until the next
  // level scene stands; null when it does not come.
  GamePlayManager* ChangeScene(GamePlayManager& level, std::string_view handler) {
    // The handle turns empty once the old manager is destroyed, which is how the loop sees that
    // the scene has changed. The plain reference must not be used from then on.
    const Handle<GamePlayManager> leaving = &level;
    if (!PressShownButton(world_, handler)) return nullptr;
    for (long frame = 0; frame < kSceneChangeFrames; ++frame) {
      step_();
      if (!leaving) return world_.FindObjectOfType<GamePlayManager>();
    }
    return nullptr;
  }

  static void Fail(TutorialRunResult& result, std::string why) { result.error = std::move(why); }

  const TutorialRunOptions& options_;
  World& world_;
  std::function<void()> step_;
  long frameLimit_;
};

}  // namespace

void PlayTutorialLevels(World& world, const std::function<void()>& step, GamePlayManager* level,
                        const TutorialRunOptions& options, TutorialRunResult& result) {
  TutorialPlay(options, world, step).Run(level, result);
}

TutorialRunResult RunTutorial(const TutorialRunOptions& options) {
  TutorialRunResult result;
  // As the main menu decides: the tutorial is for a save that has opened no
  // level yet and has not finished it; its index starts at 1.
  const int index = DataFunctions::GetTutorialIndex();
  if (index > kTutorialLevels) {
    result.error = "this save has finished the tutorial (TutorialInd " + std::to_string(index) +
                   "): play it from a fresh data directory";
    return result;
  }
  // Step names read the index from the save, so 0 becomes 1 before the first scene is played and
  // its step is named "tutorial1".
  if (index == 0) DataFunctions::SaveData(Config::PP_Tutorial_Index, 1);

  // The first scene's analytics manager, as RunHeadlessLevel has it.
  const VTrackingManager tuning;
  LevelChoice choice;
  choice.level = 0;
  choice.tutorial = true;
  HandOffLevel(choice);
  World world(options.seed);
  HeadlessClock clock(kFramesPerSecond);
  Application app(world, clock);
  RegisterMenuStandIn(world);
  GamePlayManager* level = LoadLevelScene(world, app);
  if (!level) {
    result.error = "the level scene cannot be built";
    return result;
  }
  TutorialPlay(options, world, [&app] { app.Step(); }).Run(level, result);

  // Filled in even when Run ended with an error, so the result shows how far the save got.
  result.tutorialIndex = DataFunctions::GetTutorialIndex();
  const PlainStore& plain = DataFunctions::Plain();
  result.punchForceDone = plain.GetInt(ForcedUpgradeFlow::PP_ForcedPunchDone, 0) == 1;
  result.ultForceDone = plain.GetInt(ForcedUpgradeFlow::PP_ForcedUltDone, 0) == 1;
  return result;
}

}  // namespace kf
