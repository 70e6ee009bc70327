#include "sim/HeadlessLevelRun.h"

#include <cmath>
#include <limits>
#include <optional>

#include "arena/PowerUpScript.h"
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/core/NumberText.h"
#include "platform/scene/World.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "services/VTrackingManager.h"
#include "sim/HeadlessAds.h"
#include "sim/LevelLaunch.h"

namespace kf {
namespace {

constexpr int kFramesPerSecond = 60;

void ReadOutcome(const GamePlayManager& level, HeadlessLevelResult& result) {
  result.wavesCleared = level._tkWavesCleared;
  result.wavesTotal = level._tkWavesTotal;
  result.kills = level._tkKills;
  result.damageDealt = level._tkDmgDealt;
  result.damageTaken = level._tkDmgTaken;
  result.ultimatesUsed = level._tkUltUsed;
  if (const PowerUpScript* meter = level._powerUpScript.Get())
    result.rageAtEnd = meter->GetBarPercent();
  result.orangesCollected = level._collectedOranges;
}

HeadlessLevelResult Fail(std::string why) {
  HeadlessLevelResult result;
  result.error = std::move(why);
  return result;
}

}  // namespace

HeadlessLevelResult RunHeadlessLevel(const HeadlessLevelOptions& options,
                                     const LevelFrameObserver& observer,
                                     const AdMediationSettings* ads) {
  // A limit shorter than a frame, or beyond counting, plays nothing: an error, never a result.
  const double frames = static_cast<double>(options.maxSeconds) * kFramesPerSecond;
  if (!(frames >= 0.5 && frames < static_cast<double>(std::numeric_limits<long>::max())))
    return Fail("a time limit of " + ShortestText(options.maxSeconds) + " s plays no frame");
  const long frameLimit = std::lround(frames);

  // The game's first scene makes the analytics manager before any level, so
  // levels play with its remote tuning at the shipped defaults, not the
  // economy's fallbacks for a missing manager. Ours is the run's alone and
  // sends nothing; a manager that already exists (the sim command's, with its
  // services) stays the one in use, and the level's events are counted there.
  const VTrackingManager tuning;
  const VTrackingManager& tracking = *VTrackingManager::Instance;
  const int eventsBefore = tracking.SessionEventCount();

  HandOffLevel(options);
  std::optional<HeadlessAds> adsOfTheRun;  // made before the world, so it goes after it
  World world(options.seed);
  HeadlessClock clock(kFramesPerSecond);
  Application app(world, clock);
  if (ads) adsOfTheRun.emplace(world, *ads);

  GamePlayManager* level = LoadLevelScene(world, app);
  if (!level) return Fail("the level scene cannot be built");
  if (!level->levelReady())
    return Fail("level " + std::to_string(options.level) + " cannot be loaded");
  if (!GiveToAutopilot(world, *level, options.skill))
    return Fail("the player's fighter cannot be played");

  HeadlessLevelResult result;
  const double startedAt = world.time().time;
  result.result = "timeout";
  while (result.frames < frameLimit) {
    app.Step();
    ++result.frames;
    if (adsOfTheRun) adsOfTheRun->AfterFrame();
    if (observer) observer(result.frames, world, *level);
    if (level->_levelCompleted) {
      result.result = "win";
      break;
    }
    if (level->gameOverShown) {
      result.result = "lose";
      break;
    }
  }
  result.gameSeconds = world.time().time - startedAt;
  // The autopilot never revives: it leaves the game-over panel for the menu,
  // and a level stopped at its time limit is left as a player quits it.
  if (result.result == "lose") level->TrackLevelLose();
  if (result.result == "timeout") level->TrackLevelQuit();
  result.eventsSent = tracking.SessionEventCount() - eventsBefore;
  ReadOutcome(*level, result);
  result.balance = DataFunctions::GetIntData(Config::PP_Orange_Count, 0);
  result.openedLevel = DataFunctions::GetOpenedLevel(options.difficulty);
  return result;
}

}  // namespace kf
