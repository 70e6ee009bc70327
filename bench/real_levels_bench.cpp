// Heap allocations while the shipped levels are played whole: every level of
// one difficulty, played headless by the average autopilot from its first
// frame to its win or game over. Everything a level needs is built or loaded
// at set-up, so after its first frame only a frame that makes or removes
// objects (a wave's enemies, a crate from the sky, a prop's drop) may allocate.
//
// Counters, over every level of the difficulty:
//  - "allocs/quiet frame": allocations per frame that made or removed nothing;
//  - "quiet frames allocating": how many such frames allocated at all;
//  - "levels allocating quietly": levels with at least one such frame;
//  - "levels allocating late": levels that allocate in any frame after the
//    first ten seconds, when their lists and pools should have their room.
// The benchmark fails when a frame that made or removed nothing allocated, and
// the program then exits non-zero, so that a script running it notices.
// A second run plays the levels of one difficulty with the services of a
// launch, as `kerbfist sim` plays: the analytics manager with its local
// services writing their files, the ad manager on the simulated mediation
// service (loads at each level's start, retries after failed ones) and both
// stores in files of their own. The events a level sends mid-fight (a wave
// cleared, the player down), the ad service's notices and a once-ever hint's
// save must allocate nothing either. A third run starts the whole game and
// plays Normal levels chosen in its main menu, with the first scene's
// long-lived managers up as well.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "level/GamePlayManager.h"
#include "menu/MenuManager.h"
#include "menu/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/AdMediationSettings.h"
#include "platform/services/LocalAnalyticsServices.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SaveStores.h"
#include "progression/Config.h"
#include "progression/DataFunctions.h"
#include "services/VTrackingManager.h"
#include "sim/GameLaunch.h"
#include "sim/HeadlessLevelRun.h"
#include "sim/MenuCampaign.h"
#include "sim/MenuRewardsClaim.h"
#include "support/CountingAllocator.h"

namespace kf {
namespace {

constexpr int kLevels = 192;
constexpr long kLateFrame = 600;
constexpr int kLevelsInALaunch = 48;
constexpr long kMostFramesToTheMenu = 600;

struct AllocationTally {
  long quietFrames = 0;
  long quietAllocations = 0;
  long quietFramesAllocating = 0;
  int levelsAllocatingQuietly = 0;
  int levelsAllocatingLate = 0;
  int levelsNotPlayed = 0;
  int levelsPlayed = 0;
};

// The frames of one level after its first, tallied as the level's run sees them.
class LevelWatch {
 public:
  explicit LevelWatch(AllocationTally& tally) : tally_(tally) {}

  LevelFrameObserver Observer() {
    return [this](long frame, World& world, GamePlayManager& played) { See(frame, world, played); };
  }
  void Finish(const HeadlessLevelResult& result) {
    bench::WatchAllocations(false);
    if (result.result == "error") ++tally_.levelsNotPlayed;
    ++tally_.levelsPlayed;
    tally_.levelsAllocatingQuietly += allocatedQuietly_ ? 1 : 0;
    tally_.levelsAllocatingLate += allocatedLate_ ? 1 : 0;
  }

 private:
  void See(long frame, World& world, GamePlayManager& played) {
    const long made = bench::AllocationCount() - before_;
    // The frame the level ends in writes the save data and fills the outcome's panel.
    const bool ended = played._levelCompleted || played.gameOverShown;
    const bool quiet =
        !ended && world.objectCount() == objectsBefore_ && world.objectsMade() == madeBefore_;
    if (frame > 1 && quiet) {
      ++tally_.quietFrames;
      tally_.quietAllocations += made;
      if (made > 0) {
        ++tally_.quietFramesAllocating;
        allocatedQuietly_ = true;
        allocatedLate_ = allocatedLate_ || frame > kLateFrame;
      }
    }
    objectsBefore_ = world.objectCount();
    madeBefore_ = world.objectsMade();
    bench::WatchAllocations(frame > 1);
    before_ = bench::AllocationCount();  // last: the observer's own work is not counted
  }

  AllocationTally& tally_;
  long before_ = 0;
  int objectsBefore_ = 0;
  long madeBefore_ = 0;
  bool allocatedQuietly_ = false;
  bool allocatedLate_ = false;
};

// One level played, with the ad manager on `ads` when given; its frames after
// the first are tallied.
void PlayLevel(int level, int difficulty, AllocationTally& tally,
               const AdMediationSettings* ads = nullptr) {
  HeadlessLevelOptions options;
  options.level = level;
  options.difficulty = difficulty;
  options.seed = static_cast<std::uint64_t>(level);
  LevelWatch watch(tally);
  watch.Finish(RunHeadlessLevel(options, watch.Observer(), ads));
}

// The tally as counters; the run fails when a quiet frame allocated.
void ReportTally(benchmark::State& state, const AllocationTally& tally) {
  state.counters["levels"] = tally.levelsPlayed;
  state.counters["quiet frames"] = static_cast<double>(tally.quietFrames);
  state.counters["allocs/quiet frame"] =
      static_cast<double>(tally.quietAllocations) / static_cast<double>(tally.quietFrames);
  state.counters["quiet frames allocating"] = static_cast<double>(tally.quietFramesAllocating);
  state.counters["levels allocating quietly"] = tally.levelsAllocatingQuietly;
  state.counters["levels allocating late"] = tally.levelsAllocatingLate;
  if (tally.levelsNotPlayed > 0)
    state.SkipWithError(
        (std::to_string(tally.levelsNotPlayed) + " levels could not be played").c_str());
  else if (tally.quietAllocations > 0)  // the error hides the counters, so it says them
    state.SkipWithError((std::to_string(tally.quietAllocations) + " allocations in " +
                         std::to_string(tally.quietFramesAllocating) + " of " +
                         std::to_string(tally.quietFrames) + " frames that made no object, in " +
                         std::to_string(tally.levelsAllocatingQuietly) + " levels; " +
                         std::to_string(tally.levelsAllocatingLate) +
                         " levels allocate after frame " + std::to_string(kLateFrame))
                            .c_str());
}

// Argument: the difficulty, 0 "Easy" to 3 "Insane".
void BM_RealLevelsAllocations(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  const int difficulty = static_cast<int>(state.range(0));
  AllocationTally tally;
  for (auto _ : state) {
    tally = {};
    DataFunctions::UseInMemoryStores();
    for (int level = 1; level <= kLevels; ++level) PlayLevel(level, difficulty, tally);
  }
  ReportTally(state, tally);
}
BENCHMARK(BM_RealLevelsAllocations)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kSecond);

// Runs `play` with the game's stores in files of a fresh `folder`, then puts
// the stores back in memory and removes the folder.
template <typename Play>
void WithStoresInFiles(const DataDirectory& folder, Play play) {
  std::filesystem::remove_all(folder.path);
  folder.Ensure();
  {
    const SaveStores stores = SaveStores::Open(folder);
    DataFunctions::UseStores(stores.protectedStore.get(), stores.plain.get());
    play();
    DataFunctions::UseInMemoryStores();
  }
  std::filesystem::remove_all(folder.path);
}

// The levels of "Normal" with a launch's services: the analytics manager
// sending to both local services, the ad manager on the simulated service of
// the shipped settings, and the stores, all in files of a folder of the run's own.
void BM_RealLevelsAllocationsWithAnalytics(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  const DataDirectory folder{std::filesystem::temp_directory_path() / "kerbfist-bench-analytics"};
  const AdMediationSettings ads = AdMediationSettings::Defaults();
  AllocationTally tally;
  for (auto _ : state) {
    tally = {};
    WithStoresInFiles(folder, [&] {
      const LocalAnalyticsServices services = LocalAnalyticsServices::Open(folder);
      TrackingServices reached;
      reached.analytics = services.analytics.get();
      reached.second = services.second.get();
      VTrackingManager tracking(std::move(reached));
      AwaitDependencyCheck(tracking);
      for (int level = 1; level <= kLevels; ++level) PlayLevel(level, 1, tally, &ads);
    });
  }
  ReportTally(state, tally);
}
BENCHMARK(BM_RealLevelsAllocationsWithAnalytics)->Iterations(1)->Unit(benchmark::kSecond);

// The launch's frames until the main menu stands again after a level; null
// when it does not come.
MenuManager* BackInTheMenu(GameLaunch& launch) {
  for (long frame = 0; frame < kMostFramesToTheMenu; ++frame) {
    const bool atMenu = launch.world().activeScene() == kMenuSceneName;
    launch.Step();  // the menu starts before its first frame
    if (atMenu) return launch.world().FindObjectOfType<MenuManager>();
  }
  return nullptr;
}

// The difficulty's opened level, again and again, each chosen with the menu's
// buttons after the rewards there are taken and upgrades bought.
void PlayFromTheMenu(GameLaunch& launch, AllocationTally& tally) {
  MenuCampaignOptions options;
  options.play.difficulty = 1;
  options.buyUpgrades = true;
  MenuManager* menu = launch.RunToMenu();
  for (int played = 0; played < kLevelsInALaunch && menu; ++played) {
    MenuRewardsClaim claim;
    ClaimMenuRewards(
        launch.world(), [&launch] { launch.Step(); }, claim);
    options.play.seed = static_cast<std::uint64_t>(played + 1);
    const int level = std::clamp(DataFunctions::GetOpenedLevel(1), 1, Config::CityTotalLevel);
    LevelWatch watch(tally);
    MenuLevelRun run;
    if (PlayLevelFromMenu(launch.world(), launch.app(), *menu, options, level, launch.ads(), run,
                          watch.Observer()))
      break;
    watch.Finish(run.run);
    menu = BackInTheMenu(launch);
  }
  if (!menu || tally.quietFrames == 0) ++tally.levelsNotPlayed;
}

// Levels of "Normal" played from the main menu of a whole launch, as a player
// plays them: the first scene's long-lived managers (ads, gift, notifications),
// the analytics manager with both local services, the simulated ad service
// of the shipped settings and the stores, all in files of a folder of the
// run's own. The menu's frames and the changes of scene are not tallied.
void BM_RealLevelsAllocationsInALaunch(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  const DataDirectory folder{std::filesystem::temp_directory_path() / "kerbfist-bench-launch"};
  const AdMediationSettings ads = AdMediationSettings::Defaults();
  AllocationTally tally;
  for (auto _ : state) {
    tally = {};
    WithStoresInFiles(folder, [&] {
      SkipTutorialForLevels();
      const LocalAnalyticsServices services = LocalAnalyticsServices::Open(folder);
      GameLaunchOptions launchOptions;
      launchOptions.analytics = services.analytics.get();
      launchOptions.second = services.second.get();
      launchOptions.ads = &ads;
      GameLaunch launch(launchOptions);
      PlayFromTheMenu(launch, tally);
    });
  }
  ReportTally(state, tally);
}
BENCHMARK(BM_RealLevelsAllocationsInALaunch)->Iterations(1)->Unit(benchmark::kSecond);

// Shows the results as usual and remembers whether any run failed.
class FailureNoticingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) failed_ = failed_ || run.error_occurred;
    ConsoleReporter::ReportRuns(runs);
  }
  bool failed() const { return failed_; }

 private:
  bool failed_ = false;
};

}  // namespace
}  // namespace kf

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kf::FailureNoticingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed() ? 1 : 0;
}
