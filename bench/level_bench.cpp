// A level at its busiest and a whole level played: the level scene built as
// the game builds it, the autopilot at the controls, and
//  - one frame of a brawl with thirty enemies in play at once, weapons handed
//    out and lying about, props standing, and with crates falling or without
//    (nobody dies, so the brawl stays as busy as it started), with heap
//    allocations per frame, which must be zero in every frame that makes or
//    removes no object;
//  - the same brawl with 10 to 200 enemies standing 0.5 m apart, and its cost
//    per enemy, which must stay flat as the crowd grows;
//  - level 1 on "Normal" built and torn down, without a frame of play;
//  - level 1 on "Normal" played from its first frame to its win, headless;
//  - level 1 lost in a few seconds (the player starts with one health point),
//    where building and tearing down the level weigh most, in times real time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesignScript.h"
#include "level/LevelScene.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/World.h"
#include "progression/DataFunctions.h"
#include "progression/GlobalVariables.h"
#include "services/VTrackingManager.h"
#include "sim/Autopilot.h"
#include "sim/HeadlessLevelRun.h"
#include "support/BusyLevel.h"
#include "support/CountingAllocator.h"

namespace kf {
namespace {

using bench::BusyLevel;

// Argument: 1 with crates falling.
void BM_BusyLevelFrame(benchmark::State& state) {
  const bool crates = state.range(0) != 0;
  BusyLevel busy(crates);
  if (!busy.level || !busy.level->levelReady()) {
    state.SkipWithError("the busy level could not be built");
    return;
  }
  for (int i = 0; i < 3600; ++i)
    busy.Frame();  // settle: every clip, effect, pool and list has been used
  // Frames that make or remove objects (what a broken prop drops, a weapon
  // worn out) allocate for those objects; every other frame must allocate nothing.
  long allocated = 0, frames = 0, quietAllocated = 0, quietFrames = 0;
  for (auto _ : state) {
    const long before = bench::AllocationCount();
    const int objects = busy.world.objectCount();
    const long madeBefore = busy.world.objectsMade();
    busy.SteadyFrame();
    const long made = bench::AllocationCount() - before;
    allocated += made;
    ++frames;
    // A frame that makes one object and removes another keeps the count: it
    // is not quiet.
    if (busy.world.objectCount() == objects && busy.world.objectsMade() == madeBefore) {
      quietAllocated += made;
      ++quietFrames;
    }
  }
  state.counters["active enemies"] = static_cast<double>(busy.level->_activeEnemies.size());
  state.counters["allocs/frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
  state.counters["allocs/quiet frame"] =
      static_cast<double>(quietAllocated) / static_cast<double>(quietFrames);
  state.counters["quiet share"] = static_cast<double>(quietFrames) / static_cast<double>(frames);
  // With crates the street keeps gaining objects, and the lists that serve them
  // (physics, sound voices) still grow now and then: only the settled street
  // must allocate nothing.
  if (!crates && quietAllocated > 0) state.SkipWithError("a frame that made no object allocated");
}
BENCHMARK(BM_BusyLevelFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Argument: the enemies in play.
void BM_CrowdFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  BusyLevel busy(false, enemies, 0.5f);
  if (!busy.level || !busy.level->levelReady()) {
    state.SkipWithError("the crowded level could not be built");
    return;
  }
  for (int i = 0; i < 1800; ++i) busy.Frame();
  for (auto _ : state) busy.Frame();
  const auto active = static_cast<double>(busy.level->_activeEnemies.size());
  state.counters["active enemies"] = active;
  // Seconds per frame and enemy, shown by the benchmark in its own units.
  state.counters["per enemy"] = benchmark::Counter(
      active, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (static_cast<int>(active) != enemies) state.SkipWithError("not every enemy is in play");
}
BENCHMARK(BM_CrowdFrame)
    ->Arg(10)
    ->Arg(30)
    ->Arg(60)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

void BM_LevelSetUpAndTeardown(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  DataFunctions::UseInMemoryStores();
  const VTrackingManager tuning;  // as the headless run plays: with the shipped tuning
  LevelChoice choice;             // level 1, "Normal"
  HandOffLevel(choice);
  for (auto _ : state) {
    World world(1);
    HeadlessClock clock(60);
    Application app(world, clock);
    if (!LoadLevelScene(world, app)) state.SkipWithError("the level scene cannot be built");
  }
}
BENCHMARK(BM_LevelSetUpAndTeardown)->Unit(benchmark::kMicrosecond);

void BM_WholeLevel1(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  HeadlessLevelResult result;
  for (auto _ : state) {
    DataFunctions::UseInMemoryStores();
    HeadlessLevelOptions options;
    options.level = 1;
    options.difficulty = 1;
    options.seed = 1;
    result = RunHeadlessLevel(options);
  }
  state.counters["frames"] = static_cast<double>(result.frames);
  state.counters["game seconds"] = result.gameSeconds;
  state.counters["won"] = result.result == "win" ? 1 : 0;
  if (result.result != "win") state.SkipWithError(("level 1 ended in " + result.result).c_str());
}
BENCHMARK(BM_WholeLevel1)->Unit(benchmark::kMillisecond);

void BM_LostLevel1(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  HeadlessLevelResult result;
  double gameSeconds = 0;
  for (auto _ : state) {
    DataFunctions::UseInMemoryStores();
    HeadlessLevelOptions options;
    options.level = 1;
    options.difficulty = 1;
    options.seed = 1;
    result = RunHeadlessLevel(options, [](long frame, World&, GamePlayManager& level) {
      if (CharacterControl* player = level.PlayerFighter(); player && frame == 1)
        player->_currentHealth = 1;
    });
    gameSeconds += result.gameSeconds;
  }
  state.counters["frames"] = static_cast<double>(result.frames);
  state.counters["game seconds"] = result.gameSeconds;
  // Game seconds per second of the machine's time: how many times real time.
  state.counters["x real time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  if (result.result != "lose") state.SkipWithError(("level 1 ended in " + result.result).c_str());
}
BENCHMARK(BM_LostLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kf

BENCHMARK_MAIN();
