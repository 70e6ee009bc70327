// A level at its busiest and a whole level played: the level scene built as
// the game builds it, the autopilot at the controls, and
//  - one frame of a brawl with thirty enemies in play at once, weapons handed
//    out and lying about, props standing, and with crates falling or without
//    (nobody dies, so the brawl stays as busy as it started), with heap
//    allocations per frame, which must be zero in every frame that makes or
//    removes no object;
//  - level 1 on "Normal" played from its first frame to its win, headless.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesignScript.h"
#include "level/LevelScene.h"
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

}  // namespace
}  // namespace kf

BENCHMARK_MAIN();
