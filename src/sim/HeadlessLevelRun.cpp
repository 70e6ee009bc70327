#include "sim/HeadlessLevelRun.h"

#include <cmath>
#include <limits>
#include <optional>
#include <variant>

#include "arena/PowerUpScript.h"
#include "fighters/CharacterControl.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/core/NumberText.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "services/VTrackingManager.h"
#include "sim/HeadlessAds.h"
#include "sim/InputRecording.h"
#include "sim/LevelLaunch.h"
#include "sim/RecordedControls.h"
#include "sim/WorldHash.h"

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

// The frames a limit of `seconds` allows, or none when it plays no frame or
// cannot be counted.
std::optional<long> FrameLimit(float seconds) {
  const double frames = static_cast<double>(seconds) * kFramesPerSecond;
  if (!(frames >= 0.5 && frames < static_cast<double>(std::numeric_limits<long>::max())))
    return std::nullopt;
  return std::lround(frames);
}

// Who works the controls: the autopilot, or a recording played back.
struct Controls {
  std::string skill;
  const InputRecording* replay = nullptr;
};

// What a run keeps of itself, when it is recorded.
struct Recorder {
  InputRecording* recording = nullptr;
  RecordingClock* clock = nullptr;

  void Frame(World& world) const {
    if (recording) RecordFrame(*recording, *clock, world.FindObjectOfType<Input>());
  }
};

bool TakeControls(World& world, GamePlayManager& level, const Controls& controls) {
  if (!controls.replay) return GiveToAutopilot(world, level, controls.skill) != nullptr;
  Input* input = world.FindObjectOfType<Input>();
  if (!input || !level._playerControl.Get()) return false;
  input->AddSource<RecordedInput>(*controls.replay);
  return true;
}

HeadlessLevelResult PlayLevel(const HeadlessLevelOptions& options, long frameLimit, Clock& clock,
                              const AdMediationSettings* ads, const Controls& controls,
                              const Recorder& recorder, const LevelFrameObserver& observer) {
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
  Application app(world, clock);
  if (ads) adsOfTheRun.emplace(world, *ads);

  GamePlayManager* level = LoadLevelScene(world, app);
  if (!level) return Fail("the level scene cannot be built");
  recorder.Frame(world);
  if (!level->levelReady())
    return Fail("level " + std::to_string(options.level) + " cannot be loaded");
  if (!TakeControls(world, *level, controls)) return Fail("the player's fighter cannot be played");

  std::optional<EventPlayer> events;  // a recording's clicks, pauses and canvas sizes
  if (controls.replay) events.emplace(*controls.replay);
  HeadlessLevelResult result;
  const double startedAt = world.time().time;
  result.result = "timeout";
  while (result.frames < frameLimit) {
    if (events) events->BeforeFrame(world, world.time().frameCount + 1);
    app.Step();
    ++result.frames;
    if (adsOfTheRun) adsOfTheRun->AfterFrame();
    recorder.Frame(world);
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
  result.worldHash = WorldHash(world, *level);
  if (recorder.recording) recorder.recording->endHash = result.worldHash;
  return result;
}

void Restore(const std::vector<StoredEntry>& entries, auto& store) {
  store.DeleteAll();
  for (const StoredEntry& entry : entries) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value))
      store.SetInt(entry.key, *number);
    else if (const auto* real = std::get_if<float>(&entry.value))
      store.SetFloat(entry.key, *real);
    else
      store.SetString(entry.key, std::get<std::string>(entry.value));
  }
}

}  // namespace

HeadlessLevelResult RunHeadlessLevel(const HeadlessLevelOptions& options,
                                     const LevelFrameObserver& observer,
                                     const AdMediationSettings* ads, InputRecording* record) {
  // A limit shorter than a frame, or beyond counting, plays nothing: an error, never a result.
  const std::optional<long> frameLimit = FrameLimit(options.maxSeconds);
  if (!frameLimit)
    return Fail("a time limit of " + ShortestText(options.maxSeconds) + " s plays no frame");
  HeadlessClock fixed(kFramesPerSecond);
  RecordingClock recordingClock(fixed);
  if (record) {
    RecordingHeader& header = record->header;
    header.seed = options.seed;
    header.level = options.level;
    header.tutorial = options.tutorial;
    header.difficulty = options.difficulty;
    header.fighterTemplate = options.fighterTemplate;
    header.skill = options.skill;
    header.maxSeconds = options.maxSeconds;
    header.protectedValues = DataFunctions::Protected().Entries();
    header.plainValues = DataFunctions::Plain().Entries();
  }
  return PlayLevel(options, *frameLimit, recordingClock, ads, Controls{options.skill, nullptr},
                   Recorder{record, &recordingClock}, observer);
}

void RestoreRecordedStores(const InputRecording& recording) {
  Restore(recording.header.protectedValues, DataFunctions::Protected());
  Restore(recording.header.plainValues, DataFunctions::Plain());
}

HeadlessLevelResult ReplayHeadlessLevel(const InputRecording& recording,
                                        const AdMediationSettings* ads,
                                        const LevelFrameObserver& observer) {
  const RecordingHeader& header = recording.header;
  RestoreRecordedStores(recording);
  HeadlessLevelOptions options;
  options.level = header.level;
  options.tutorial = header.tutorial;
  options.difficulty = header.difficulty;
  options.fighterTemplate = header.fighterTemplate;
  options.seed = header.seed;
  ReplayClock clock(recording);
  // The first recorded frame builds the scene; the rest are played.
  return PlayLevel(options, recording.frameCount - 1, clock, ads, Controls{"", &recording},
                   Recorder{}, observer);
}

}  // namespace kf
