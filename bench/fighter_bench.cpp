// A street of fighters at work: one player and thirty thugs from the game's
// templates on the test street, each walking, turning and blending its walk
// every frame while the animators, physics, ground and shadow rays and bounds
// run. Counts heap allocations per frame, which must be zero once the street
// has settled (the counting operator new is why this is a program of its own
// and not a test: replacing it in the test program would hide the sanitizer's
// own allocator checks from every other test).
#include <benchmark/benchmark.h>

#include <vector>

#include "arena/ArenaComponents.h"
#include "audio/AudioComponents.h"
#include "fighters/CharacterControl.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterComponents.h"
#include "fighters/PlayerControl.h"
#include "level/GamePlayManager.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "progression/DataFunctions.h"
#include "support/CountingAllocator.h"

namespace kf {
namespace {

constexpr int kEnemies = 30;
constexpr float kFrame = 1.0f / 60.0f;

struct Street {
  Street() {
    Log::SetStderrEnabled(false);
    RegisterEngineComponents();
    RegisterFighterComponents();
    RegisterArenaComponents();
    RegisterAudioComponents();
    DataFunctions::UseInMemoryStores();
    Instantiate(world, "streets/TestStreet");
    GamePlayManager& level = world.CreateObject("Level").AddComponent<GamePlayManager>();
    level._up = -2.5f;
    level._down = 2.5f;
    level._left = -15;
    level._right = 35;
    level._clampCharacterPositions = true;
    GameObject* player = Instantiate(world, "fighters/Lumberjack", vec3(0, 0, 0), quat(1, 0, 0, 0));
    player->GetComponent<PlayerControl>()->AwakeProc();
    fighters.push_back(player->GetComponent<CharacterControl>());
    for (int i = 0; i < kEnemies; ++i) {
      const vec3 at(-2.0f + static_cast<float>(i % 5), 0, -10.0f + 1.5f * static_cast<float>(i));
      GameObject* thug = Instantiate(world, "enemies/Thug", at, quat(1, 0, 0, 0));
      EnemyControl& enemy = *thug->GetComponent<EnemyControl>();
      enemy.AwakeProc();
      enemy.SetValues();
      fighters.push_back(thug->GetComponent<CharacterControl>());
    }
  }

  // The controllers' share of a frame: walk back and forth, turn, blend.
  void Drive() {
    ++frame;
    const float along = (frame / 90) % 2 == 0 ? 1.0f : -1.0f;
    for (CharacterControl* fighter : fighters) {
      fighter->_direction = along > 0 ? 1 : -1;
      fighter->LookatDirection();
      fighter->WalkAnimation(1);
      fighter->Movement(vec3(0.2f * along, 0, along));
    }
    world.Frame(kFrame);
  }

  World world;
  std::vector<CharacterControl*> fighters;
  int frame = 0;
};

void BM_FighterStreetFrame(benchmark::State& state) {
  Street street;
  for (int i = 0; i < 240; ++i) street.Drive();  // settle: clips loaded, arrays grown
  long allocated = 0;
  long frames = 0;
  for (auto _ : state) {
    const long before = bench::AllocationCount();
    street.Drive();
    allocated += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(frames));
  state.counters["fighters"] = static_cast<double>(street.fighters.size());
  state.counters["per fighter-frame"] =
      benchmark::Counter(static_cast<double>(frames) * static_cast<double>(street.fighters.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (allocated > 0) state.SkipWithError("fighters allocate in their per-frame work");
}
BENCHMARK(BM_FighterStreetFrame);

// The same street in a brawl: the player punches and kicks the thugs standing
// in front of it, and they punch back. Blows that land create a floating
// number and start effects, so allocations are counted per frame over all
// frames and separately over frames in which no blow landed, which must be
// zero: choosing and starting moves, hit checks and misses allocate nothing.
void BM_FighterStreetBrawl(benchmark::State& state) {
  Street street;
  for (std::size_t i = 1; i < street.fighters.size(); ++i) {
    CharacterControl* thug = street.fighters[i];
    thug->transform().SetPosition(vec3(-2.0f + 0.5f * static_cast<float>(i % 8), 0, 1.0f));
    thug->GetComponent<EnemyControl>()->_defenceFreq = -1;
  }
  CharacterControl& player = *street.fighters[0];
  std::vector<vec3> spots;
  for (CharacterControl* fighter : street.fighters)
    spots.push_back(fighter->transform().position());
  GamePlayManager& level = *street.world.FindObjectOfType<GamePlayManager>();
  player.GetComponent<PlayerControl>()->WaitforInput();
  long frame = 0;
  auto fight = [&] {
    ++frame;
    if (frame % 20 == 0) {
      if ((frame / 20) % 2 == 0)
        player.PunchCombo();
      else
        player.KickCombo();
    }
    for (std::size_t i = 1; i < street.fighters.size(); ++i)
      if ((frame + static_cast<long>(i) * 7) % 45 == 0) street.fighters[i]->PunchCombo();
    // Keep the brawl going: nobody dies, and whoever was knocked away walks
    // (here: steps) back to its place once idle.
    for (std::size_t i = 0; i < street.fighters.size(); ++i) {
      CharacterControl* fighter = street.fighters[i];
      if (fighter->_currentHealth < fighter->_maximumHealth * 0.5f)
        fighter->_currentHealth = fighter->_maximumHealth;
      if (fighter->_state == AnimStates::IDLE) fighter->transform().SetPosition(spots[i]);
    }
    street.world.Frame(kFrame);
  };
  for (int i = 0; i < 6000; ++i) fight();  // settle: every clip, effect and list has been used
  long allocated = 0, frames = 0, quietAllocated = 0, quietFrames = 0;
  for (auto _ : state) {
    const long before = bench::AllocationCount();
    level._tkDmgDealt = level._tkDmgTaken = 0;
    fight();
    const long used = bench::AllocationCount() - before;
    allocated += used;
    ++frames;
    if (level._tkDmgDealt == 0 && level._tkDmgTaken == 0) {  // no blow landed
      quietAllocated += used;
      ++quietFrames;
    }
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(frames));
  state.counters["allocs/quiet frame"] = benchmark::Counter(
      quietFrames ? static_cast<double>(quietAllocated) / static_cast<double>(quietFrames) : 0.0);
  state.counters["blow frames"] = static_cast<double>(frames - quietFrames);
  state.counters["allocs/blow frame"] =
      benchmark::Counter(frames > quietFrames ? static_cast<double>(allocated - quietAllocated) /
                                                    static_cast<double>(frames - quietFrames)
                                              : 0.0);
  if (quietAllocated > 0) state.SkipWithError("fighters allocate in frames where no blow lands");
}
BENCHMARK(BM_FighterStreetBrawl);

}  // namespace
}  // namespace kf

BENCHMARK_MAIN();
