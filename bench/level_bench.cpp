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
#include "support/CountingAllocator.h"

namespace kf {
namespace {

constexpr int kEnemies = 30;
constexpr float kFrame = 1.0f / 60.0f;
const char* const kThugs[] = {"enemies/Thug1", "enemies/Thug2", "enemies/Thug3", "enemies/Thug4"};

// Thirty still enemies stand in the street from the start, so all of them are
// in play in the first wave.
void AddBusyLayout(World& world, bool crates) {
  LevelDesignScript& layout = world.CreateObject("BusyLayout").AddComponent<LevelDesignScript>();
  layout._level = 1;
  layout._up = -2.5f;
  layout._down = 2.5f;
  layout._startPoint = -4;
  // Each crate is a new object for good, so with crates the street never
  // settles: their frames count as making objects.
  if (crates) {
    layout._dropPercent = 50;
    layout._dropCratefreqSecond = 4;
    layout._dropCrate = {30, {1, 2}, 40};
  }
  layout._giveWeapons = {{1, 30}, {6, 20}};
  for (int i = 0; i < 6; ++i)
    layout._props.push_back({{i % 2 == 0 ? 1.5f : -1.5f, 0, 4.0f + 4.0f * static_cast<float>(i)}});
  for (int i = 0; i < 4; ++i)
    layout._lyingWeapons.push_back({1 + i, {0.5f, 0, 6.0f + 5.0f * static_cast<float>(i)}});
  Wave wave;
  wave._maxSpawnEnemyCount = kEnemies;
  wave._endPoint = 40;
  for (int i = 0; i < kEnemies; ++i) {
    const vec3 at(-2.0f + static_cast<float>(i % 5), 0, 3.0f + 0.8f * static_cast<float>(i));
    wave.stillEnemies.push_back({kThugs[i % 4], at});
  }
  layout._waves.push_back(std::move(wave));
}

struct BusyLevel {
  explicit BusyLevel(bool crates) {
    Log::SetStderrEnabled(false);
    DataFunctions::UseInMemoryStores();
    GlobalVariables::Reset();
    RegisterLevelScene(world);
    AddBusyLayout(world, crates);
    level = BuildLevelScene(world);
    if (!level || !level->levelReady()) return;
    CharacterControl& player = *level->PlayerFighter();
    world.CreateObject("Autopilot").AddComponent<Autopilot>().TakeControls(player);
    world.Frame(kFrame);
    for (const Handle<EnemyControl>& enemy : level->_activeEnemies)
      fighters.push_back(enemy->GetComponent<CharacterControl>());
    fighters.push_back(&player);
    // Health enough that no blow, throw or ultimate ends anyone between two heals.
    for (CharacterControl* fighter : fighters)
      fighter->_maximumHealth = fighter->_currentHealth = 1e5f;
  }

  // One frame; whoever fell below half health is healed, so the brawl goes on.
  void Frame() {
    for (CharacterControl* fighter : fighters)
      if (fighter->_currentHealth < fighter->_maximumHealth * 0.5f)
        fighter->_currentHealth = fighter->_maximumHealth;
    world.Frame(kFrame);
  }

  // A measured frame: its allocations are watched (see CountingAllocator.h).
  void SteadyFrame() {
    bench::WatchAllocations(true);
    Frame();
    bench::WatchAllocations(false);
  }

  // Telemetry on: the level reports its start, and samples the frame rate every frame.
  VTrackingManager tracking;
  World world;
  GamePlayManager* level = nullptr;
  std::vector<CharacterControl*> fighters;
};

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
    busy.SteadyFrame();
    const long made = bench::AllocationCount() - before;
    allocated += made;
    ++frames;
    if (busy.world.objectCount() == objects) {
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
