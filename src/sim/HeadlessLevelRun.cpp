#include "sim/HeadlessLevelRun.h"

#include <cmath>
#include <limits>
#include <optional>
#include <variant>

#include "arena/PowerUpScript.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/core/NumberText.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/storage/PlainStore.h"
#include "platform/storage/ProtectedStore.h"
#include "platform/ui/Widgets.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "screens/GamePlayMenu.h"
#include "screens/LevelCompletedScript.h"
#include "services/VTrackingManager.h"
#include "sim/HeadlessAds.h"
#include "sim/InputRecording.h"
#include "sim/LevelLaunch.h"
#include "sim/MenuPresses.h"
#include "sim/RecordedControls.h"
#include "sim/WorldHash.h"

namespace kf {
namespace {

constexpr int kFramesPerSecond = 60;
// How long the runner waits for a rewarded video to pay out before it gives
// the offer up, as a player would close an ad that never came.
constexpr long kRewardWaitFrames = 60 * kFramesPerSecond;  // a rewarded video plays about 30 s

constexpr std::string_view kReviveForOranges = "ReviveForOrange";
constexpr std::string_view kReviveForVideo = "WatchVideoToRevive";
constexpr std::string_view kDoubleForVideo = "WatchVideoToDoubleOrange";
constexpr std::string_view kPause = "PauseMenu";
constexpr std::string_view kToMenu = "GoToMenu";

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

// The level played frame by frame, its menus worked as the options say.
class LevelPlay {
 public:
  LevelPlay(const HeadlessLevelOptions& options, World& world, Application& app,
            GamePlayManager& level, const LevelFrameObserver& observer, long frameLimit,
            HeadlessAds* ads, const Recorder& recorder, EventPlayer* events)
      : options_(options),
        world_(world),
        app_(app),
        level_(level),
        observer_(observer),
        frameLimit_(frameLimit),
        ads_(ads),
        recorder_(recorder),
        events_(events) {}

  void Play(HeadlessLevelResult& result) {
    result.result = "timeout";
    while (Step(result)) {
      if (level_._levelCompleted) {
        result.result = "win";
        if (options_.takeDouble) TakeDouble(result);
        return;
      }
      if (level_.gameOverShown && !TakeSecondChance(result)) {
        result.result = "lose";
        return;
      }
    }
  }

  // Leaves for the main menu through the menu button of the open panel, or
  // of the pause menu when the time ran out, and lets the scene go.
  void Leave(const HeadlessLevelResult& result) {
    if (result.result == "timeout") PressShownButton(world_, kPause);
    if (!PressShownButton(world_, kToMenu)) {
      // A player who is falling cannot pause: leaving then is the menu's own doing.
      if (GamePlayMenu* menu = level_._gamePlayMenu.Get()) menu->GoToMenu(nullptr);
    }
    StepWorld();
  }

 private:
  void StepWorld() {
    if (events_) events_->BeforeFrame(world_, world_.time().frameCount + 1);
    app_.Step();
    if (ads_) ads_->AfterFrame();
  }

  bool Step(HeadlessLevelResult& result) {
    if (result.frames >= frameLimit_) return false;
    StepWorld();
    ++result.frames;
    recorder_.Frame(world_);
    if (observer_) observer_(result.frames, world_, level_);
    return true;
  }

  // Steps until `done` or the reward wait runs out; false when it ran out.
  template <typename Done>
  bool WaitForReward(HeadlessLevelResult& result, Done done) {
    for (long waited = 0; !done(); ++waited)
      if (waited >= kRewardWaitFrames || !Step(result)) return false;
    return true;
  }

  // True when the player is back in play.
  bool TakeSecondChance(HeadlessLevelResult& result) {
    if (options_.revive == ReviveChoice::Never || level_._secondChanceUsed) return false;
    const int before = level_._totalOranges;
    const bool video = options_.revive == ReviveChoice::Video;
    if (!PressShownButton(world_, video ? kReviveForVideo : kReviveForOranges)) return false;
    if (!WaitForReward(result, [this] { return !level_.gameOverShown; })) return false;
    ++result.revives;
    result.reviveSpent += before - level_._totalOranges;
    return true;
  }

  void TakeDouble(HeadlessLevelResult& result) {
    const int before = level_._totalOranges;
    if (!PressShownButton(world_, kDoubleForVideo)) return;
    if (WaitForReward(result, [this, before] { return level_._totalOranges != before; }))
      result.doubleBonus = level_._totalOranges - before;
  }

  const HeadlessLevelOptions& options_;
  World& world_;
  Application& app_;
  GamePlayManager& level_;
  const LevelFrameObserver& observer_;
  long frameLimit_;
  HeadlessAds* ads_;  // null: the run has no ad manager
  const Recorder& recorder_;
  EventPlayer* events_;  // a recording's clicks, pauses and canvas sizes; null when none
};

HeadlessLevelResult PlayLoaded(World& world, Application& app, GamePlayManager& loaded,
                               const HeadlessLevelOptions& options, long frameLimit,
                               int eventsBefore, HeadlessAds* ads, const Controls& controls,
                               const Recorder& recorder, const LevelFrameObserver& observer);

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
  RegisterMenuStandIn(world);

  GamePlayManager* level = LoadLevelScene(world, app);
  if (!level) return Fail("the level scene cannot be built");
  return PlayLoaded(world, app, *level, options, frameLimit, eventsBefore,
                    adsOfTheRun ? &*adsOfTheRun : nullptr, controls, recorder, observer);
}

// The level scene standing in `world`, played until its end or the limit,
// then left for the menu.
HeadlessLevelResult PlayLoaded(World& world, Application& app, GamePlayManager& loaded,
                               const HeadlessLevelOptions& options, long frameLimit,
                               int eventsBefore, HeadlessAds* ads, const Controls& controls,
                               const Recorder& recorder, const LevelFrameObserver& observer) {
  GamePlayManager* level = &loaded;
  const VTrackingManager& tracking = *VTrackingManager::Instance;
  recorder.Frame(world);
  if (!level->levelReady())
    return Fail("level " + std::to_string(options.level) + " cannot be loaded");
  if (!TakeControls(world, *level, controls)) return Fail("the player's fighter cannot be played");

  std::optional<EventPlayer> events;  // a recording's clicks, pauses and canvas sizes
  if (controls.replay) events.emplace(*controls.replay);
  HeadlessLevelResult result;
  const double startedAt = world.time().time;
  LevelPlay play(options, world, app, *level, observer, frameLimit, ads, recorder,
                 events ? &*events : nullptr);
  play.Play(result);
  result.gameSeconds = world.time().time - startedAt;
  ReadOutcome(*level, result);
  result.worldHash = WorldHash(world, *level);
  if (recorder.recording) recorder.recording->endHash = result.worldHash;
  play.Leave(result);  // the level is gone after this
  result.eventsSent = tracking.SessionEventCount() - eventsBefore;
  result.balance = DataFunctions::GetIntData(Config::PP_Orange_Count, 0);
  result.openedLevel = DataFunctions::GetOpenedLevel(options.difficulty);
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

HeadlessLevelResult PlayLoadedLevel(World& world, Application& app, GamePlayManager& level,
                                    const HeadlessLevelOptions& options, int eventsBefore,
                                    HeadlessAds* ads, const LevelFrameObserver& observer) {
  const std::optional<long> frameLimit = FrameLimit(options.maxSeconds);
  if (!frameLimit)
    return Fail("a time limit of " + ShortestText(options.maxSeconds) + " s plays no frame");
  return PlayLoaded(world, app, level, options, *frameLimit, eventsBefore, ads,
                    Controls{options.skill, nullptr}, Recorder{}, observer);
}

}  // namespace kf
